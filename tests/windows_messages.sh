#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# What the Windows program has to say about its surroundings at start reaches
# the player in a message box captioned Pelmora, Traditional Chinese first,
# then English, and never on standard error, which a program of the GUI
# subsystem has nobody to read. Under wine on a private X server, in a wine
# prefix of its own whose only fonts are Latin ones:
#
#   windows_messages.sh PELMORA_EXE [BUILD_MACHINE_FOLDER...]
#
# - no font with Traditional Chinese: a warning, and the game goes on;
# - no platform that can start (one asked for that the program lacks): after
#   Qt's own box, an error, and the program ends with status 1.
#
# Wine's trace of message boxes (WINEDEBUG=+msgbox) tells each box's text;
# its trace of file access (+file) shows that the program looked into none of
# the build machine's folders given (the Qt it was linked with).
set -euo pipefail

pelmora=$1
shift
build_machine_folders=("$@")
title_caption='『Pelmora』歡迎~請先看完遊戲說明'
leave_label=(248 152)

# shellcheck source=tests/wine_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
need Xvfb xdotool wine wineboot wineserver python3
[ -d /usr/share/fonts/truetype/dejavu ] || {
    echo "the DejaVu fonts (fonts-dejavu-core) are needed" >&2
    exit 1
}

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$work/output" ] || grep -v ':\(fixme\|trace:file\|warn:file\):' "$work/output" | head -n 20 >&2
    exit 1
}

# The prefix knows the fonts that fontconfig gave it when it was made: the
# Latin ones only, always.
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/font-cache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf HOME=$work/home
export WINEPREFIX=$work/wine WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export LANG=zh_TW.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME"
unset QT_QPA_PLATFORM

start_x_server
WINEDEBUG=-all wineboot --init >/dev/null 2>&1
wineserver --wait

window_of() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

wait_for_window() {
    local caption=$1 deadline=$((SECONDS + ${2:-60})) found
    while :; do
        found=$(window_of "$caption") || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}

wait_gone() {
    local deadline=$((SECONDS + 20))
    while [ -n "$(window_of "$1")" ]; do
        [ $SECONDS -lt $deadline ] || fail "$1 stayed on screen"
        sleep 0.2
    done
}

# The texts of the message boxes shown so far, one a line, from wine's trace.
box_texts() {
    python3 -c '
import re, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    found = re.search(r":trace:msgbox:MSGBOX_OnInit L\"(.*)\"(\.\.\.)?$", line)
    if found:
        text = re.sub(r"\\([0-9a-f]{4})", lambda hit: chr(int(hit.group(1), 16)), found.group(1))
        print(text.replace("\\n", "|"))
' "$work/output"
}

# What the program itself wrote: the output without wine's own lines.
own_output() {
    grep -vE '^[0-9a-f]{4}:(trace|fixme|err|warn):' "$work/output" || true
}

start_game() {
    WINEDEBUG=-all,+msgbox,+file wine "$pelmora" "$@" >"$work/output" 2>&1 &
    game=$!
}

# Whether the program touched a folder of the build machine: wine's trace
# names files the Windows way, each backslash doubled.
expect_no_look_outside() {
    local folder traced
    for folder in "${build_machine_folders[@]}"; do
        traced=${folder//\//\\\\}
        ! grep -qF -- "Z:$traced" "$work/output" ||
            fail "the program looked into the build machine's $folder: $(grep -F -- "Z:$traced" "$work/output" | head -n 3)"
    done
}

# Waits for the game to end; its exit status in `status`.
wait_for_end() {
    local deadline=$((SECONDS + 30))
    while kill -0 "$game" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end"
        sleep 0.2
    done
    status=0
    wait "$game" || status=$?
    game=
}

# Each box: the Chinese text it must start with, and how the English one
# that follows begins (wine's trace gives a long text's beginning only).
font_chinese='找不到有繁體中文字的字型，遊戲的文字會顯示成方框。請安裝新細明體（PMingLiU）與標楷體（DFKai-SB）字型。'
font_english='No font with Traditional Chinese characters was found,'
desktop_chinese='連不上桌面，遊戲的視窗無處顯示。請在桌面環境中啟動遊戲。'
desktop_english='No desktop could be reached,'

expect_box() {
    local chinese=$1 english=$2 texts
    texts=$(box_texts)
    # The two languages apart by an empty line.
    grep -qF -- "$chinese||$english" <<<"$texts" ||
        fail "no box said: $chinese / $english (boxes: ${texts:-none})"
    ! own_output | grep -qF -- "${english%%,*}" || fail "the program wrote its message on standard error"
    ! own_output | grep -qF -- "${chinese%%，*}" || fail "the program wrote its message on standard error"
}

echo "no font with Traditional Chinese: a warning, then the game"
# The warning comes while the game starts up, on its one thread: the title
# screen follows once the player has read it.
start_game
box=$(wait_for_window Pelmora 120) || fail "no message box came"
expect_box "$font_chinese" "$font_english"
xdotool windowfocus --sync "$box" key Return
wait_gone Pelmora
title=$(wait_for_window "$title_caption" 30) || fail "the game did not go on after the warning"
expect_no_look_outside
xdotool mousemove --window "$title" "${leave_label[@]}" click 1
wait_for_end
[ "$status" -eq 0 ] || fail "the game ended with status $status after the warning"

echo "no platform that can start: Qt's box, then ours, then status 1"
# Wine hands WINEQT_QPA_PLATFORM to the program as QT_QPA_PLATFORM.
export WINEQT_QPA_PLATFORM=nowhere
start_game
unset WINEQT_QPA_PLATFORM
# xdotool matches captions whatever their case: Qt's box (captioned with the
# program's file name) is told apart from the game's by its window.
qt_box=$(wait_for_window pelmora 120) || fail "Qt's own box did not come"
xdotool windowfocus --sync "$qt_box" key Return
deadline=$((SECONDS + 20))
while xdotool search --onlyvisible --name '^pelmora$' 2>/dev/null | grep -qx "$qt_box"; do
    [ $SECONDS -lt $deadline ] || fail "Qt's box stayed on screen"
    sleep 0.2
done
box=$(wait_for_window Pelmora 30) || fail "no message box of the game's came"
expect_box "$desktop_chinese" "$desktop_english"
xdotool windowfocus --sync "$box" key Return
wait_for_end
[ "$status" -eq 1 ] || fail "the program ended with status $status without a platform"
echo "PASS"
