#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Runs a Windows program of the build under wine: ctest runs every test of the
# Windows build through this script. The wine prefix lives in the build
# folder (WINEPREFIX, made on first use). Wine drops environment variables
# named QT_*, but hands one named WINEQT_X to the program as QT_X: every
# QT_ variable is passed on that way. Qt Test on Windows writes to the
# debugger unless told to write to standard error.
set -euo pipefail

program=$1
shift
if [ -z "${WINEPREFIX:-}" ]; then
    build=$(cd "$(dirname "$program")" && pwd)
    while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do
        build=$(dirname "$build")
    done
    [ "$build" != / ] || build=$(cd "$(dirname "$program")" && pwd)
    export WINEPREFIX=$build/wine
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Several tests may start at once: only one makes the prefix.
mkdir -p "$WINEPREFIX"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.ready" ]; then
        wineboot --init </dev/null >/dev/null 2>&1
        wineserver --wait
        touch "$WINEPREFIX/.ready"
    fi
) 9>"$WINEPREFIX.lock"

while IFS='=' read -r name value; do
    case "$name" in
    QT_*) export "WINE$name=$value" ;;
    esac
done < <(env)
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform reads the fonts of one folder: the free stand-ins
# for 新細明體 and 標楷體 that the Linux side has installed.
if [ -z "${WINEQT_QPA_FONTDIR:-}" ] && [ -d /usr/share/fonts/truetype/arphic ]; then
    export WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/arphic
fi

# The server and the helpers that wine starts beside the first program
# (services, the desktop) inherit its output and keep it open until the
# session ends, long after the program itself: ctest would wait for them.
# The program writes into a file instead, passed on once it ended.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
wine "$program" "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
exit $status
