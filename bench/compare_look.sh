#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Compares the look of two builds of the game pixel for pixel, at each step of a
# race on a private X server (Xvfb): the title screen, its list scrolled to the
# end and with an item selected, the board, a question, a typed reply, the
# verdict and the board after a climb.
#
#   bash bench/compare_look.sh BASELINE-BUILD-DIR NEW-BUILD-DIR
#
# Each build directory must hold tests/pelmora_fixed_draws, the game with every
# draw fixed, so that both builds ask the same question. Prints the number of
# differing pixels for each screen (ImageMagick's compare -metric AE) and keeps
# the screenshots in the directory it names. The question's text cursor blinks,
# so the script restarts its blinking just before that picture. Needs Xvfb,
# xdotool and ImageMagick.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BASELINE-BUILD-DIR NEW-BUILD-DIR" >&2; exit 2; }
for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
out=$(mktemp -d)

# Plays the fixed-draw game of one build and saves a whole-screen picture at each step.
pictures() {
    local game=$1/tests/pelmora_fixed_draws dir=$2 scratch server game_pid
    [ -x "$game" ] || { echo "missing $game" >&2; exit 1; }
    mkdir -p "$dir"
    scratch=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>/dev/null &
    server=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    (
        export DISPLAY=":$(head -n1 "$scratch/display")" QT_QPA_PLATFORM=xcb
        export LANG=zh_TW.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$scratch
        "$game" 2>/dev/null &
        game_pid=$!
        window() {
            for _ in $(seq 100); do
                local found
                found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
                [ -n "$found" ] && { echo "$found"; return; }
                sleep 0.05
            done
            echo "no window named $1" >&2
            exit 1
        }
        shot() { sleep 0.4; import -window root "$dir/$1.png"; }
        title=$(window '歡迎'); shot 1-title
        xdotool mousemove --window "$title" 200 60 click 1 key End; shot 2-title-end
        xdotool key Home key Down; shot 3-title-second
        xdotool mousemove --window "$title" 54 152 click 1
        board=$(window '開始囉'); shot 4-board
        xdotool mousemove --window "$board" 56 352 click 1
        window '問答中' >/dev/null
        # Keeps the selection and restarts the cursor's blinking, so that both
        # builds are pictured with the cursor shown.
        xdotool key shift+End; shot 5-question
        xdotool type 1; shot 6-typed
        xdotool key Return
        window '答對了' >/dev/null; shot 7-verdict
        xdotool key Return; shot 8-board-climbed
        kill "$game_pid" 2>/dev/null || true
    )
    kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}

pictures "$1" "$out/baseline"
pictures "$2" "$out/new"
status=0
for picture in "$out"/baseline/*.png; do
    name=$(basename "$picture" .png)
    differing=$(compare -metric AE "$picture" "$out/new/$name.png" "$out/difference-$name.png" 2>&1 || true)
    printf '%-18s %s differing pixels\n' "$name" "$differing"
    [ "$differing" = 0 ] || status=1
done
echo "screenshots in $out"
exit $status
