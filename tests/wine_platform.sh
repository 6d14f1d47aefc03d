#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The Windows program on Windows' own platform plugin, under wine on a private
# X server, clicked and typed at as a player would with xdotool:
#
#   wine_platform.sh WINE_RUN PELMORA_EXE FIXED_DRAWS_EXE SET
#
# The shipped program comes up with its title and ends on its leave label;
# the game with every draw fixed plays a whole race: the board, a disabled
# answer button that asks nothing, questions, verdicts, the winner, the title
# screen again and the leave label, which ends the process with status 0;
# then the same race with the keys alone, from the title (Tab, Enter) to the
# title again and out (Tab, Tab, Enter), each key sent once the window it is
# meant for has the keyboard.
# Started with a teacher's set (SET, tests/fixtures/windows_sets/class_set.csv)
# saved in code page 950 under a Chinese name, the shipped program names the
# set in its title's caption and asks each player that set's riddles, whose
# answers no built-in riddle has: player one's are all 97, player two's 98.
set -euo pipefail

wine_run=$1
pelmora=$2
fixed_draws=$3
set_file=$4

title_caption='『Pelmora』歡迎~請先看完遊戲說明'
board_caption='『Pelmora』開始囉~'
question_caption='問答中…'
right_caption='答對了'
wrong_caption='答錯了'
winner_caption='勝利者'
set_notice_caption='題庫'

# Where the player clicks, in pixels from the top-left corner of the client
# area: the middle of each control.
enter_label=(56 152)
leave_label=(248 152)
answer_one=(56 352)
answer_two=(360 352)

# shellcheck source=tests/wine_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
need Xvfb xdotool wine winepath iconv

# A wine session of its own, whose desktop is this test's X server.
WINEPREFIX=$(cd "$(dirname "$pelmora")" && pwd)/wine-platform
export WINEPREFIX

start_x_server
unset QT_QPA_PLATFORM
# Every variable the game would read on the platform itself.
export LANG=zh_TW.UTF-8 LC_ALL=C.UTF-8

# The first visible window whose caption is the text, waiting up to the
# seconds given (default 30: wine starts slowly).
find_window() {
    local caption=$1 seconds=${2:-30} found
    local deadline=$((SECONDS + seconds))
    while :; do
        found=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

shown_now() {
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

wait_gone() {
    local deadline=$((SECONDS + 10))
    while shown_now "$1"; do
        [ $SECONDS -lt $deadline ] || fail "$1 stayed on screen"
        sleep 0.1
    done
}

click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

start_game() {
    "$wine_run" "$@" &
    game=$!
}

# Waits for the game to end and expects status 0.
expect_status_zero() {
    local deadline=$((SECONDS + 20)) status
    while kill -0 "$game" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end"
        sleep 0.1
    done
    status=0
    wait "$game" || status=$?
    game=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# One answer turn: the question opens, the reply is typed and sent with
# Enter, the verdict comes and is closed with Enter. With every draw fixed
# the question is the bank's first riddle, whose answer is 1.
play_turn() {
    local board=$1 x=$2 y=$3 reply=$4 stray=${5:-} verdict
    click_at "$board" "$x" "$y"
    find_window "$question_caption" >/dev/null || fail "no question dialog opened"
    # A click on the board while the question is open takes nothing from
    # the keys: the reply typed next is the question's.
    [ -z "$stray" ] || click_at "$board" "${answer_two[@]}"
    xdotool type "$reply"
    xdotool key Return
    wait_gone "$question_caption"
    verdict=$wrong_caption
    [ "$reply" != 1 ] || verdict=$right_caption
    find_window "$verdict" >/dev/null || fail "$verdict never came"
    xdotool key Return
    wait_gone "$verdict"
}

echo "the shipped program: the title screen, then the leave label"
start_game "$pelmora"
title=$(find_window "$title_caption" 120) || fail "the title screen never came up"
shown_now "$board_caption" && fail "the board is on screen before the enter label"
click_at "$title" "${leave_label[@]}"
expect_status_zero

echo "a whole race with every draw fixed"
start_game "$fixed_draws"
title=$(find_window "$title_caption") || fail "the title screen never came up"
click_at "$title" "${enter_label[@]}"
board=$(find_window "$board_caption") || fail "the enter label did not bring the board"
wait_gone "$title_caption"
# Player two's button is disabled at the start: a click on it asks nothing.
click_at "$board" "${answer_two[@]}"
find_window "$question_caption" 2 >/dev/null && fail "the disabled answer button asked a question"
# Player one answers right nine times, player two always wrong; the ninth
# right reply brings the winner dialog after its verdict.
for round in 1 2 3 4 5 6 7 8 9; do
    stray=
    [ "$round" -ne 1 ] || stray=stray
    play_turn "$board" "${answer_one[@]}" 1 "$stray"
    [ "$round" -eq 9 ] || play_turn "$board" "${answer_two[@]}" 2
done
find_window "$winner_caption" >/dev/null || fail "$winner_caption never came"
xdotool key Return
wait_gone "$winner_caption"
title=$(find_window "$title_caption") || fail "the title screen did not come back"
wait_gone "$board_caption"
click_at "$title" "${leave_label[@]}"
expect_status_zero

# One answer turn with the keys alone: Enter on the 回答 that has the focus,
# the reply typed and sent with Enter, Enter on the verdict. Each key is
# pressed once, when the window it is meant for is on screen: a key that
# does nothing is a dead keyboard.
key_turn() {
    local reply=$1 verdict
    xdotool key Return
    find_window "$question_caption" 10 >/dev/null || fail "Enter on the board asked nothing"
    xdotool type "$reply"
    xdotool key Return
    wait_gone "$question_caption"
    verdict=$wrong_caption
    [ "$reply" != 1 ] || verdict=$right_caption
    find_window "$verdict" 10 >/dev/null || fail "the typed $reply gave no $verdict"
    xdotool key Return
    wait_gone "$verdict"
}

echo "a whole race with the keys alone"
start_game "$fixed_draws"
title=$(find_window "$title_caption") || fail "the title screen never came up"
# With no window manager X gives the keys to the window under the pointer,
# and wine passes them on to the window that has Windows' own focus: the
# pointer rests over the game's windows, and never clicks.
xdotool mousemove --window "$title" 200 150
xdotool key Tab Return
find_window "$board_caption" 10 >/dev/null || fail "Tab and Enter on the title did not enter the board"
wait_gone "$title_caption"
for round in 1 2 3 4 5 6 7 8 9; do
    key_turn 1
    [ "$round" -eq 9 ] || key_turn 2
done
find_window "$winner_caption" >/dev/null || fail "$winner_caption never came"
xdotool key Return
wait_gone "$winner_caption"
find_window "$title_caption" >/dev/null || fail "the title screen did not come back"
wait_gone "$board_caption"
xdotool key Tab Tab Return
expect_status_zero

# One turn of a player with a set: the click asks a riddle of the set, unless
# its draw asks nothing (remainder 0), which keeps the turn: then the player
# clicks again. The set's own answer is right.
play_set_turn() {
    local board=$1 x=$2 y=$3 reply=$4 tries
    for tries in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        click_at "$board" "$x" "$y"
        find_window "$question_caption" 3 >/dev/null && break
        [ "$tries" -lt 20 ] || fail "twenty clicks asked nothing"
    done
    xdotool type "$reply"
    xdotool key Return
    wait_gone "$question_caption"
    find_window "$right_caption" >/dev/null || fail "the set's answer $reply was not right"
    xdotool key Return
    wait_gone "$right_caption"
}

echo "the shipped program with a set in code page 950 under a Chinese name"
mkdir -p "$work/班級"
iconv -f UTF-8 -t CP950 "$set_file" >"$work/班級/班級題庫.csv"
start_game "$pelmora" "$(winepath -w "$work/班級/班級題庫.csv" 2>/dev/null)"
title=$(find_window "${title_caption}｜班級題庫\\.csv（玩家一 5 題、玩家二 4 題）" 120) ||
    fail "the title screen never came up naming the set"
# The notice that the set is taken, over the title: Enter closes it.
find_window "$set_notice_caption" >/dev/null || fail "no notice said the set was taken"
xdotool key Return
wait_gone "$set_notice_caption"
click_at "$title" "${enter_label[@]}"
board=$(find_window "$board_caption") || fail "the enter label did not bring the board"
play_set_turn "$board" "${answer_one[@]}" 97
play_set_turn "$board" "${answer_two[@]}" 98
# The board's close box (Alt+F4 on wine's own desktop) ends the game.
xdotool windowfocus --sync "$board" key alt+F4
expect_status_zero
echo "PASS"
