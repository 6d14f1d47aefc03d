#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The screen reader test: a private X server with openbox, a private session
# bus, Orca speaking through a private speech-dispatcher whose sound goes
# nowhere (its log keeps every line it is given to say), and
# tests/screen_reader.py against the game given. Exits 77 (skipped) when a
# tool it needs is missing.
set -u
game=$1
here=$(dirname "$0")
python=/usr/bin/python3
for tool in Xvfb openbox xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher $python \
    orca speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_dummy; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (packages xvfb, openbox, xdotool, dbus, at-spi2-core, python3-gi," \
            "orca, speech-dispatcher, speech-dispatcher-audio-plugins)"
        exit 77
    fi
done

# Orca runs once for each user: a second Orca of the same user refuses to
# start, and Orca --replace ends the first. Two of these tests at once (two
# checkouts' suites, say) take turns.
exec 8>"${TMPDIR:-/tmp}/pelmora-screen-reader-$(id -u).lock"
if ! flock -w 240 8; then
    echo "another screen reader test kept Orca for 240 s"
    exit 1
fi

scratch=$(mktemp -d)
cleanup() {
    [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(head -n1 "$scratch/display")
HOME=$scratch XDG_CONFIG_HOME=$scratch openbox >/dev/null 2>&1 &
manager=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

export HOME=$scratch XDG_RUNTIME_DIR=$scratch XDG_CONFIG_HOME=$scratch/config \
    XDG_DATA_HOME=$scratch/data LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
# The speech-dispatcher that Orca starts reads this: the dummy voice, ALSA's
# sound sent to a device that drops it, and a log that holds every message
# it is given to say.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$scratch/speech"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 5
LogDir "$scratch/speech"
AudioOutputMethod "alsa"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
EOF
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
export PELMORA_SPEECH_LOG=$scratch/speech/speech-dispatcher.log
# Qt's AT-SPI bridge keeps a copy of each key it asks the screen reader
# about until the reader answers, and drops the copy unfreed where the
# reader's answer is late and the key's window is gone by then (as under the
# sanitizers' load): a leak of Qt's, not the game's, which every other test
# of the sanitizer build still checks for.
[ -z "${ASAN_OPTIONS+set}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0
timeout 240 dbus-run-session -- "$python" "$here/screen_reader.py" "$game"
