#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# tools/setup.sh as a newcomer meets it, on a machine it must not change: the
# script runs in a tree of its own with a PATH of its own, where apt-get,
# dpkg-query, sudo, runuser, id, cmake and ctest are stand-ins that write down
# how they were called (and, for apt-get, who and with what frontend). The
# stand-in sudo resets the environment as sudo does, and the stand-in apt-get
# can hold on to its lock for a given number of calls.
#
#   bash tests/setup_script.sh SOURCE-DIR
set -uo pipefail

source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# The real tools the script may use, and the stand-ins beside them; a second
# folder without sudo for a user who has none.
fakes=$work/bin
mkdir -p "$fakes"
for tool in bash sh grep tee mktemp cut getent nproc find cat rm sleep dirname env date \
    mkdir chmod ls; do
    ln -s "$(command -v "$tool")" "$fakes/$tool"
done
fake() {
    printf '#!/bin/bash\n%s\n' "$2" >"$fakes/$1"
    chmod +x "$fakes/$1"
}
fake id 'case "${1-}" in
-u) echo "${FAKE_UID:-1000}" ;;
-un | -nu) getent passwd "${FAKE_UID:-1000}" | cut -d: -f1 | grep . || echo player ;;
*) exit 1 ;;
esac'
fake dpkg-query 'package=${!#}
[ "${FAKE_INSTALLED-}" = all ] && { echo "install ok installed"; exit 0; }
for name in ${FAKE_INSTALLED-} $(cat "$LOG.installed" 2>/dev/null); do
    [ "$name" = "$package" ] && { echo "install ok installed"; exit 0; }
done
echo "dpkg-query: no packages found matching $package" >&2
exit 1'
fake apt-get 'echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND-} uid=$(id -u) $*" >>"$LOG"
locked=$(cat "$LOG.locked" 2>/dev/null || echo 0)
if [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) >"$LOG.locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
fi
[ "$(id -u)" -eq 0 ] || { echo "E: permission denied" >&2; exit 100; }
for argument in "$@"; do
    case "$argument" in -* | install | update) ;; *) echo "$argument" >>"$LOG.installed" ;; esac
done'
# sudo keeps nothing of the caller'"'"'s environment but what it is given on
# its command line (and what these stand-ins need to find each other).
fake sudo 'echo "sudo $*" >>"$LOG"
exec env -i PATH="$PATH" LOG="$LOG" FAKE_UID=0 FAKE_INSTALLED="${FAKE_INSTALLED-}" "$@"'
fake runuser 'echo "runuser $*" >>"$LOG"
[ "$1" = -u ] && [ "$3" = -- ] || exit 1
uid=$(getent passwd "$2" | cut -d: -f3)
shift 3
FAKE_UID=$uid exec "$@"'
fake cmake 'echo "cmake uid=$(id -u) $*" >>"$LOG"
if [ "${1-}" = --build ]; then
    mkdir -p build
    printf "#!/bin/bash\necho \"pelmora uid=\$(id -u)\" >>\"\$LOG\"\n" >build/pelmora
    chmod +x build/pelmora
fi'
fake ctest 'echo "ctest uid=$(id -u) $*" >>"$LOG"'
# Who owns the tree, as the row says, whoever runs this test.
fake stat 'if [ "$*" = "-c %u ." ]; then echo "$FAKE_TREE_UID"; else exec '"$(command -v stat)"' "$@"; fi'
without_sudo=$work/bin-without-sudo
cp -a "$fakes" "$without_sudo"
rm "$without_sudo/sudo"

failures=0
passed=0
say_failure() {
    echo "FAIL $name: $*"
    failures=$((failures + 1))
}

# One row: its name, what the machine is like (variables for the stand-ins
# and the script: FAKE_UID, who runs it; FAKE_INSTALLED; FAKE_LOCKED, how many
# calls of apt-get find the lock held; FAKE_TREE_UID, who owns the tree, by
# default who runs it; ROOT_BUILD=yes, a build folder of another's; PATH),
# the script's arguments, its exit status, then checks:
# "log:RE" a line of the stand-ins' log matches, "!log:RE" none does,
# "out:RE" and "err:RE" a line of standard output or error matches.
row() {
    name=$1
    local settings=$2 arguments=$3 want_status=$4 check tree status
    shift 4
    tree=$work/$((passed + failures))
    mkdir -p "$tree/tools"
    cp "$source_dir/tools/setup.sh" "$tree/tools/"
    local -a variables=()
    read -r -a variables <<<"$settings"
    local path=$fakes variable owner='' uid=''
    local -a environment=()
    for variable in "${variables[@]}"; do
        case "$variable" in
        PATH=without-sudo) path=$without_sudo ;;
        # Made by whoever runs this test, who is not the one the row runs as.
        ROOT_BUILD=yes) mkdir "$tree/build" ;;
        FAKE_LOCKED=*) echo "${variable#FAKE_LOCKED=}" >"$tree.log.locked" ;;
        FAKE_TREE_UID=*) owner=${variable#FAKE_TREE_UID=} ;;
        *)
            [[ "$variable" != FAKE_UID=* ]] || uid=${variable#FAKE_UID=}
            environment+=("$variable")
            ;;
        esac
    done
    : >"$tree.log"
    # shellcheck disable=SC2086 # the arguments, none or one, split as typed
    (cd "$tree" && timeout 60 env -i PATH="$path" LOG="$tree.log" HOME="$work" \
        FAKE_TREE_UID="${owner:-$uid}" "${environment[@]}" bash tools/setup.sh $arguments \
        >"$tree.out" 2>"$tree.err")
    status=$?
    local before=$failures
    [ "$status" -eq "$want_status" ] || say_failure "exit status $status, not $want_status"
    for check in "$@"; do
        case "$check" in
        log:*) grep -Eq -- "${check#log:}" "$tree.log" || say_failure "no log line matches ${check#log:}" ;;
        '!log:'*) ! grep -Eq -- "${check#!log:}" "$tree.log" ||
            say_failure "a log line matches ${check#!log:}" ;;
        out:*) grep -Eq -- "${check#out:}" "$tree.out" || say_failure "no output matches ${check#out:}" ;;
        err:*) grep -Eq -- "${check#err:}" "$tree.err" || say_failure "no error matches ${check#err:}" ;;
        *) say_failure "unknown check $check" ;;
        esac
    done
    if [ "$failures" -ne "$before" ]; then
        printf '  log:\n%s\n  output:\n%s\n  errors:\n%s\n' "$(cat "$tree.log")" \
            "$(cat "$tree.out")" "$(cat "$tree.err")"
    else
        echo "PASS $name"
        passed=$((passed + 1))
    fi
}

# The usage, before anything is looked at or installed.
row "--help" "FAKE_UID=1000" "--help" 0 "out:^usage: bash tools/setup.sh MODE" "out:^  run " "!log:."
row "-h" "FAKE_UID=0" "-h" 0 "out:^usage: " "!log:."
row "no mode" "FAKE_UID=0" "" 2 "err:^usage: " "!log:."
row "a mistyped mode" "FAKE_UID=0" "tset" 2 "err:^usage: " "!log:."

# Installing, as root and through sudo; the frontend never stops to ask.
row "root installs what is missing" "FAKE_UID=0" run 0 \
    "log:^apt-get DEBIAN_FRONTEND=noninteractive uid=0 .*update" \
    "log:^apt-get DEBIAN_FRONTEND=noninteractive uid=0 .*install -y --no-install-recommends cmake g\+\+ make" \
    "log:^cmake uid=0 --build --preset default" "log:^pelmora uid=0" "!log:^sudo"
row "a user installs through sudo" "FAKE_UID=1000" run 0 \
    "log:^sudo DEBIAN_FRONTEND=noninteractive apt-get .*install" \
    "log:^apt-get DEBIAN_FRONTEND=noninteractive uid=0 .*install .*fonts-arphic-ukai" \
    "log:^cmake uid=1000 --preset default" "log:^pelmora uid=1000"
row "nothing missing, nothing installed" "FAKE_UID=1000 FAKE_INSTALLED=all" run 0 \
    "!log:apt-get" "!log:^sudo" "log:^cmake uid=1000 --build"
row "the package build gets file" "FAKE_UID=0" package 0 \
    "log:^apt-get .*install .* file( |$)" "log:^apt-get .*install .* dpkg-dev( |$)" \
    "log:^cmake uid=0 --workflow --preset package"
row "the tests get their window manager" "FAKE_UID=0" test 0 \
    "log:^apt-get .*install .* openbox( |$)" "log:^apt-get .*install .* xvfb( |$)" \
    "log:^ctest uid=0 --preset default"
row "a user without sudo is told what to install" "FAKE_UID=1000 PATH=without-sudo" run 1 \
    "err:there is no sudo" "err:^    apt-get install --no-install-recommends cmake g\+\+ make .*fonts-arphic-ukai" \
    "!log:apt-get" "!log:cmake"

# The lock of another apt: waited for, but not for ever.
row "a lock let go of in time" "FAKE_UID=0 FAKE_LOCKED=1 PELMORA_APT_LOCK_TIMEOUT=30" run 0 \
    "err:waiting for it, at most 30 s" "log:^cmake uid=0 --build"
row "a lock held too long" "FAKE_UID=0 FAKE_LOCKED=1000 PELMORA_APT_LOCK_TIMEOUT=2" run 1 \
    "err:still holds its lock after 2 s" "!log:cmake"

# Root and a user's tree.
row "root builds a user's tree as that user" "FAKE_UID=0 FAKE_TREE_UID=65534" run 0 \
    "log:^apt-get DEBIAN_FRONTEND=noninteractive uid=0 .*install" \
    "log:^runuser -u nobody -- bash .*/tools/setup.sh run" \
    "log:^cmake uid=65534 --build" "!log:^cmake uid=0" "err:building as nobody"
row "a user finds root's build folder" "FAKE_UID=4242 FAKE_INSTALLED=all ROOT_BUILD=yes" run 1 \
    "err:sudo chown -R [^ ]+: .*/build" "!log:cmake"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
