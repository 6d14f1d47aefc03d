#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# usage: bash tests/fuzz_question_sets.sh SECONDS
#
# Builds the question-set reader's libFuzzer target (tests/fuzz/, clang with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/, seeds it
# with the set fixtures and the template, and runs it for SECONDS. Any crash,
# sanitizer report or leak fails it; the input at fault is left in
# build-fuzz/found/, to be kept as a fixture in tests/fixtures/sets/fuzz/
# (which tst_question_sets replays). The corpus grows in build-fuzz/corpus/
# from run to run.
set -euo pipefail
seconds=${1-}
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: bash tests/fuzz_question_sets.sh SECONDS" >&2
    exit 2
    ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build-fuzz
for tool in clang clang++; do
    command -v "$tool" >/dev/null || {
        echo "fuzz_question_sets.sh: needs $tool (packages clang and libclang-rt-14-dev;" \
            "bash tools/setup.sh test installs them)" >&2
        exit 1
    }
done

CC=clang CXX=clang++ cmake -S "$here/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

# The seeds: every fixture (the inputs once found at fault among them) and
# the template, in one flat folder as libFuzzer reads them.
rm -rf "$build/seeds" "$build/found"
mkdir -p "$build/seeds" "$build/corpus" "$build/found"
find "$here/tests/fixtures/sets" -type f ! -name '*.license' -print0 |
    while IFS= read -r -d '' file; do
        cp "$file" "$build/seeds/$(printf '%s' "${file#"$here"/}" | tr / _)"
    done
cp "$here/assets/question-set-template.csv" "$build/seeds/"

status=0
"$build/question_sets_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -dict="$here/tests/fuzz/question_sets.dict" -artifact_prefix="$build/found/" \
    -print_final_stats=1 "$build/corpus" "$build/seeds" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz_question_sets.sh: the reader failed on the input in $build/found/;" \
        "keep it as tests/fixtures/sets/fuzz/NAME (with NAME.license beside it)" >&2
    ls -l "$build/found" >&2
    exit "$status"
fi
