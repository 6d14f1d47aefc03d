#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Pictures the real game for the README: starts it on a private X server
# (Xvfb), plays it with xdotool as two players would, and saves three PNG
# files in docs/: the title screen, the board in the middle of a race, and a
# question over the board.
#
#   bash tools/take_screenshots.sh [BUILD-DIR]     (default: build)
#
# The build must hold the game and tools/grab_screen (PELMORA_BUILD_TOOLS).
# Needs Xvfb and xdotool, which tools/setup.sh installs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
docs="$here/docs"
game="$build/pelmora"
grab="$build/tools/grab_screen"
for program in "$game" "$grab"; do
    [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done
mkdir -p "$docs"

title_caption='『Pelmora』歡迎~請先看完遊戲說明'
board_caption='『Pelmora』開始囉~'
question_caption='問答中…'

# How far each player climbs before the board is pictured.
goal_one=4
goal_two=3

scratch=$(mktemp -d)
server_pid=
game_pid=
finish() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$scratch/display")"
export QT_QPA_PLATFORM=xcb LANG=zh_TW.UTF-8 LC_ALL=C.UTF-8

# The first visible window with exactly this caption, waiting up to $2 seconds.
window() {
    local tries=$((${2:-10} * 10)) found
    for _ in $(seq "$tries"); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# Sets X, Y, WIDTH and HEIGHT to a window's place on the screen.
place() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Saves the smallest rectangle that holds the given windows.
picture() {
    local file=$1 left=100000 top=100000 right=0 bottom=0
    shift
    for id in "$@"; do
        place "$id"
        left=$((X < left ? X : left))
        top=$((Y < top ? Y : top))
        right=$((X + WIDTH > right ? X + WIDTH : right))
        bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
    done
    # Let the last paint reach the screen, and keep the pointer out of sight.
    xdotool mousemove 1023 767
    sleep 0.5
    "$grab" "$docs/$file" "$left" "$top" $((right - left)) $((bottom - top))
    echo "wrote docs/$file"
}

click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Types a reply into the open question and sends it, then closes the verdict;
# succeeds when the verdict says the reply was right.
answer() {
    local question=$1 reply=$2 verdict caption
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$reply"
    xdotool key Return
    verdict=$(window '(答對了|答錯了)' 5) || { echo "no verdict came" >&2; exit 1; }
    caption=$(xdotool getwindowname "$verdict")
    xdotool windowfocus --sync "$verdict" 2>/dev/null || true
    xdotool key Return
    # The verdict's window is gone once the player has closed it.
    for _ in $(seq 50); do
        xdotool getwindowname "$verdict" >/dev/null 2>&1 || break
        sleep 0.1
    done
    [ "$caption" = '答對了' ]
}

"$game" &
game_pid=$!

title=$(window "$title_caption") || { echo "the title screen never came up" >&2; exit 1; }
picture title_screen.png "$title"

click "$title" $((24 + 30)) $((144 + 8))
board=$(window "$board_caption") || { echo "the board never came up" >&2; exit 1; }

# The answer buttons' middles, player one's and player two's.
button_x=(56 360)
button_y=352
climbed=(0 0)
goals=("$goal_one" "$goal_two")
turn=0

# Clicks the answer button of the player whose turn it is until a question
# opens (a draw may ask nothing and keep the turn); prints its window.
ask() {
    local question
    for _ in $(seq 20); do
        click "$board" "${button_x[$turn]}" "$button_y"
        if question=$(window "$question_caption" 2); then
            echo "$question"
            return 0
        fi
    done
    return 1
}

for _ in $(seq 300); do
    if ((climbed[0] >= goals[0] && climbed[1] >= goals[1])); then
        break
    fi
    question=$(ask) || { echo "no question opened" >&2; exit 1; }
    # A player who has climbed far enough waits with a reply that is never right.
    reply=0
    if ((climbed[turn] < goals[turn])); then
        reply=$((RANDOM % 4 + 1))
    fi
    if answer "$question" "$reply"; then
        climbed[turn]=$((climbed[turn] + 1))
    fi
    turn=$((1 - turn))
done
if ((climbed[0] < goals[0] || climbed[1] < goals[1])); then
    echo "the race stalled" >&2
    exit 1
fi

picture board_mid_race.png "$board"

question=$(ask) || { echo "no question opened" >&2; exit 1; }
# With no window manager on the server, nothing places the question: put it
# over the middle of the board, where a desktop would.
place "$board"
board_x=$X board_y=$Y board_width=$WIDTH board_height=$HEIGHT
place "$question"
xdotool windowmove --sync "$question" $((board_x + (board_width - WIDTH) / 2)) \
    $((board_y + (board_height - HEIGHT) / 2))
picture question_dialog.png "$board" "$question"
answer "$question" 0 || true
