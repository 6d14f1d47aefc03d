#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The Windows installer under wine, in a wine prefix of its own on a private
# X server, once for the current user (the default, no administrator rights
# asked for) and once for all users (/AllUsers): it installs silently, the
# game starts from its Start-menu shortcut, the uninstaller leaves all in
# place while the game runs, and once the game has ended the uninstaller takes
# away everything: after the next restart the prefix's files and registry
# are as they were before the installation. The question-set template lies
# beside the program as 題庫範本.csv, byte for byte the given one, with its
# own Start-menu shortcut.
#
#   windows_installer.sh INSTALLER TEMPLATE
#
# The installer is a 32-bit program: wine runs it with wine32 (wine32:i386).
set -euo pipefail

installer=$1
template=$2
title_caption='『Pelmora』歡迎~請先看完遊戲說明'
leave_label=(248 152)

# shellcheck source=tests/wine_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
need Xvfb xdotool wine wineboot wineserver python3

# Wine writes menu entries for the Start menu's shortcuts into the home
# folder; here the home is the test's own, and that writer is off.
export HOME=$work/home WINEPREFIX=$work/wine WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
mkdir -p "$HOME"
user=${USER:-$(id -un)}
unset QT_QPA_PLATFORM

start_x_server

# Wine lists its devices anew at each start: the prefix is compared between
# two restarts, without the classes of display adapters and monitors, which
# wine's display driver writes again whenever a program opens a window.
wineboot --init >/dev/null 2>&1
wineserver --wait
restart() {
    wineboot --restart >/dev/null 2>&1
    wineserver --wait
}

# The prefix as a list: every file and folder under the C: drive, and every
# key and value of the registry (without the times wine stamps on keys).
# The uninstaller runs from a copy in the temporary folder, which Windows
# deletes at the next restart, all but the folder that held it.
snapshot() {
    local hive
    (cd "$WINEPREFIX/drive_c" && find . | grep -vE "^\./users/$user/Temp/~nsu[[:alnum:]]*\.tmp\$" |
        LC_ALL=C sort)
    for hive in system user userdef; do
        sed -e '/^#time=/d' -e 's/^\(\[.*\]\) [0-9]*$/\1/' "$WINEPREFIX/$hive.reg" |
            awk -v hive="$hive" '/^\[/ { key = $0 } { print hive ": " key " " $0 }' |
            grep -vE '^system: \[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\\{4D36E96[8E]-' |
            LC_ALL=C sort
    done
}

registry_has_key() {
    grep -qF "[$2]" "$WINEPREFIX/$1.reg"
}

# The uninstaller hands over to a copy of itself in the temporary folder and
# ends at once; the copy does the work. Waits for the copy to come (unless it
# has been and gone already) and to end.
wait_for_uninstaller() {
    local copy='Temp.~nsu[[:alnum:]]*\.tmp.Un\.exe' deadline=$((SECONDS + 15))
    until pgrep -f "$copy" >/dev/null; do
        [ $SECONDS -lt $deadline ] || break
        sleep 0.1
    done
    deadline=$((SECONDS + 60))
    while pgrep -f "$copy" >/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the uninstaller did not end"
        sleep 0.2
    done
}

# Whether a shortcut leads to a file of a folder under the C: drive: a
# shortcut names its target by the chain of the target's folders ending in
# the file's own name in UTF-16, and starts in that folder, named whole in
# UTF-16.
shortcut_leads_to() {
    python3 -c '
import sys
link = open(sys.argv[1], "rb").read()
folder, name = (text.encode("utf-16-le") + b"\0\0" for text in sys.argv[2:4])
sys.exit(0 if link.startswith(b"L\0\0\0") and name in link and folder in link else 1)
' "$1" "C:\\$(tr / '\\' <<<"$2")" "$3"
}

game_running() {
    [ -n "$(xdotool search --onlyvisible --name "^${title_caption}\$" 2>/dev/null)" ]
}

# Modes: a name, the installer's options, the folder, the Start-menu folder,
# the hive of the uninstall key, all under the C: drive.
modes=(
    "for the current user||users/$user/AppData/Local/Programs/Pelmora|users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pelmora|user"
    "for all users|/AllUsers|Program Files/Pelmora|ProgramData/Microsoft/Windows/Start Menu/Programs/Pelmora|system"
)
key='Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pelmora'
for mode in "${modes[@]}"; do
    IFS='|' read -r name options folder menu hive <<<"$mode"
    echo "installing $name"
    restart
    snapshot >"$work/before"
    wine "$installer" /S $options || fail "the installer ended with status $? ($name)"
    wineserver --wait
    for file in pelmora.exe uninstall.exe LICENSE.txt NOTICE.txt 題庫範本.csv; do
        [ -f "$WINEPREFIX/drive_c/$folder/$file" ] || fail "no $folder/$file ($name)"
    done
    cmp -s "$template" "$WINEPREFIX/drive_c/$folder/題庫範本.csv" ||
        fail "$folder/題庫範本.csv is not the template's bytes ($name)"
    for shortcut in Pelmora.lnk '解除安裝 Pelmora.lnk' 題庫範本.lnk; do
        [ -f "$WINEPREFIX/drive_c/$menu/$shortcut" ] || fail "no shortcut $menu/$shortcut ($name)"
    done
    shortcut_leads_to "$WINEPREFIX/drive_c/$menu/題庫範本.lnk" "$folder" 題庫範本.csv ||
        fail "the shortcut 題庫範本 does not lead to $folder/題庫範本.csv ($name)"
    registry_has_key "$hive" "$key" || fail "no uninstall key in the $hive hive ($name)"
    ! registry_has_key system 'Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pelmora' ||
        fail "the uninstall key went to the 32-bit registry view ($name)"
    ! grep -q '^\[Software\\\\Pelmora developers' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" ||
        fail "a key of the vendor's own was written ($name)"

    echo "starting the game from its shortcut"
    windows_menu=$(tr / '\\' <<<"C:/$menu")
    wine start "$windows_menu\\Pelmora.lnk"
    deadline=$((SECONDS + 120))
    until game_running; do
        [ $SECONDS -lt $deadline ] || fail "the game did not start from its shortcut ($name)"
        sleep 0.2
    done

    echo "uninstalling while the game runs"
    windows_folder=$(tr / '\\' <<<"C:/$folder")
    wine "$windows_folder\\uninstall.exe" /S $options || fail "the uninstaller did not start ($name)"
    wait_for_uninstaller
    for file in pelmora.exe uninstall.exe LICENSE.txt NOTICE.txt; do
        [ -f "$WINEPREFIX/drive_c/$folder/$file" ] || fail "$file went while the game ran ($name)"
    done
    [ -f "$WINEPREFIX/drive_c/$menu/Pelmora.lnk" ] || fail "the shortcut went while the game ran ($name)"
    registry_has_key "$hive" "$key" || fail "the uninstall key went while the game ran ($name)"

    echo "ending the game, then uninstalling"
    title=$(xdotool search --onlyvisible --name "^${title_caption}\$" | head -n 1)
    xdotool mousemove --window "$title" "${leave_label[@]}" click 1
    deadline=$((SECONDS + 20))
    while game_running; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end ($name)"
        sleep 0.2
    done
    wineserver --wait
    wine "$windows_folder\\uninstall.exe" /S $options || fail "the uninstaller did not start ($name)"
    wait_for_uninstaller
    wineserver --wait
    restart
    snapshot >"$work/after"
    if ! diff "$work/before" "$work/after" >"$work/left"; then
        echo "left behind or changed ($name):" >&2
        head -n 40 "$work/left" >&2
        fail "the prefix is not as it was before installing $name"
    fi
done
echo "PASS"
