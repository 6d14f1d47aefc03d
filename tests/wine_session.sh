# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
# shellcheck shell=bash
#
# Sourced by the tests that run the Windows program under wine on an X
# server of their own (wine_platform.sh, windows_messages.sh,
# windows_installer.sh): a work folder, an end that takes away whatever the
# test started, and the X server.

# need TOOL...: the test cannot run without these.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "$tool is needed" >&2
            exit 1
        }
    done
}

# The work folder, and what runs in it: the X server and the game, ended
# with wine's server whatever way the test ends.
work=$(mktemp -d)
server=
game=
finish() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    wineserver --kill 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A private X server of 1024 × 768, 24 bits; DISPLAY names it.
start_x_server() {
    local number
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    server=$!
    read -r -t 20 number <"$work/display" || fail "Xvfb told no display number"
    export DISPLAY=:$number
}
