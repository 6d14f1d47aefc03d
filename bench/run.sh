#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The start-up and click benchmarks, one command from a fresh clone:
#
#   bash bench/run.sh
#
# Installs what is missing and builds through tools/setup.sh (build/, the
# default preset), adds dbus-daemon, which only the benchmarks need, then runs
# both benchmarks on their own private X server and D-Bus session and prints
# their figures: the start-up against its three floors, in wall time and in
# instructions counted by callgrind (valgrind, which the test set-up installs),
# with the ratios. The figures also go to build/bench-results.txt. Takes a few
# minutes; the benchmarks take no part in the test suite.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

if ! dpkg-query -W -f='${Status}' dbus-daemon 2>/dev/null | grep -q 'install ok installed'; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends dbus-daemon
fi

bash tools/setup.sh build

bench=./build/bench
for program in pelmora_bench_startup pelmora_bench_clicks; do
    [ -x "$bench/$program" ] || { echo "missing $bench/$program" >&2; exit 1; }
done

{
    "$bench/pelmora_bench_startup" --rounds 40 --callgrind 3
    echo
    "$bench/pelmora_bench_clicks" --processes 20 --clicks 100 --long-turns 10000
} | tee build/bench-results.txt
