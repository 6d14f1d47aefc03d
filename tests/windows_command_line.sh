#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The Windows program's command line under wine, with no display at all: a
# teacher's set checked (a good one: status 0 and the riddles each player
# has; a bad one: status 1 and the rows and columns at fault), the template
# written, --help, --version, and a mistyped option (status 2). The set also
# comes as Excel writes a plain CSV on a Traditional Chinese Windows, in code
# page 950, under a Chinese file name, which reaches the program whole only
# through its wide command line.
#
#   windows_command_line.sh PELMORA_EXE FIXTURES VERSION TEMPLATE
#
# FIXTURES is tests/fixtures/windows_sets, TEMPLATE the shipped template.
set -euo pipefail

pelmora=$1
fixtures=$2
version=$3
template=$4

# shellcheck source=tests/wine_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
need wine wineboot wineserver winepath iconv

# The build's own wine prefix (that of tools/wine-run.sh), made once by
# whichever test comes first. Wine hands the arguments to the program from
# UTF-8.
if [ -z "${WINEPREFIX:-}" ]; then
    build=$(cd "$(dirname "$pelmora")" && pwd)
    while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do
        build=$(dirname "$build")
    done
    [ "$build" != / ] || build=$(cd "$(dirname "$pelmora")" && pwd)
    export WINEPREFIX=$build/wine
fi
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$WINEPREFIX"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.ready" ]; then
        wineboot --init </dev/null >/dev/null 2>&1
        wineserver --wait
        touch "$WINEPREFIX/.ready"
    fi
) 9>"$WINEPREFIX.lock"
# The prefix is the suite's: its server goes on for the other tests.
finish() {
    rm -rf "$work"
}

# The set in code page 950 (iconv -f UTF-8 -t CP950), under a Chinese name.
big5_set=$work/班級題庫.csv
iconv -f UTF-8 -t CP950 "$fixtures/class_set.csv" >"$big5_set"
! iconv -f UTF-8 -t UTF-8 "$big5_set" >/dev/null 2>&1 || fail "the Big5 copy of the set is valid UTF-8"

windows_path() {
    winepath -w "$1" 2>/dev/null
}

# run ARGUMENT...: the program's status in `status`, what it wrote on
# standard output and standard error in out and err. Wine's helpers keep the
# program's output open after it ends: files, not pipes.
run() {
    status=0
    timeout 120 wine "$pelmora" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "$2: status $status, not $1 (out: $out; err: $err)"
}

expect_in() {
    local where=$1 text=$2 what=$3
    grep -qF -- "$text" <<<"${!where}" || fail "$what: no \"$text\" on standard ${where/err/error} (out: $out; err: $err)"
}

echo "--check with a good set in UTF-8"
run --check "$(windows_path "$fixtures/class_set.csv")"
expect_status 0 "a good set"
expect_in out '玩家一 5 題、玩家二 4 題' "a good set's summary"
expect_in out '5 riddles for player one, 4 for player two' "a good set's summary"

echo "--check with the same set in code page 950 under a Chinese name"
run --check "$(windows_path "$big5_set")"
expect_status 0 "the Big5 set"
expect_in out '題庫「班級題庫.csv」' "the Big5 set's summary"
expect_in out '玩家一 5 題、玩家二 4 題' "the Big5 set's summary"

echo "--check with a bad set"
run --check "$(windows_path "$fixtures/bad_set.csv")"
expect_status 1 "a bad set"
for words in '第 3 列「答案」欄' '第 4 列「玩家」欄' 'row 3, column "答案"' 'row 4, column "玩家"'; do
    expect_in err "$words" "the bad set's problems"
done
! grep -qE -- '第 [25] 列|row [25],' <<<"$err" || fail "a row without a problem is named: $err"

echo "--check with a file that is not there"
run --check 'C:\沒有這個檔案.csv'
expect_status 1 "a missing file"
expect_in err '「C:\沒有這個檔案.csv」' "a missing file"

echo "--write-template under a Chinese name"
run --write-template "$(windows_path "$work")\\題庫範本.csv"
expect_status 0 "--write-template"
cmp -s "$template" "$work/題庫範本.csv" || fail "the written template is not the shipped one"
run --check "$(windows_path "$work/題庫範本.csv")"
expect_status 0 "the written template"

echo "--help and --version"
run --help
expect_status 0 "--help"
for option in --check --write-template --help --version; do
    expect_in out "$option" "--help"
done
run --version
expect_status 0 "--version"
expect_in out "pelmora $version" "--version"

echo "a mistyped option"
run --chek "$(windows_path "$fixtures/class_set.csv")"
expect_status 2 "a mistyped option"
expect_in err '--chek' "a mistyped option"
echo "PASS"
