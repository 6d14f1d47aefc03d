#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The Windows program as it ships: of the GUI subsystem (no console window
# comes with it) and static, importing nothing but Windows' own DLLs, and
# naming no folder of the machine that built it (the folders given, or any
# absolute path of a Unix system) once stripped, as the packages ship it.
#
#   windows_program.sh OBJDUMP STRIP PELMORA_EXE BUILD_MACHINE_FOLDER...
set -euo pipefail

objdump=$1
strip=$2
program=$3
shift 3
headers=$("$objdump" -p "$program")

grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$headers" || {
    echo "FAIL: $program is not a program of the GUI subsystem" >&2
    exit 1
}

# What every Windows since 8 has in its system folder.
system_dlls='^(advapi32|authz|comdlg32|d3d9|d3d11|dwmapi|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
while read -r dll; do
    if ! grep -Eqi "$system_dlls" <<<"$dll"; then
        echo "FAIL: $program needs $dll, which Windows does not have" >&2
        status=1
    fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ "$(grep -c 'DLL Name:' <<<"$headers")" -gt 0 ] || {
    echo "FAIL: no imports read from $program" >&2
    status=1
}

# Every string of four or more characters of the shipped program, in 8-bit
# and in UTF-16 encodings.
shipped=$(mktemp)
trap 'rm -f "$shipped"' EXIT
"$strip" -o "$shipped" "$program"
all_strings=$({ strings -a -n 4 "$shipped"; strings -a -n 4 -e l "$shipped"; })
for folder in "$@"; do
    if grep -F -- "$folder" <<<"$all_strings" >/dev/null; then
        echo "FAIL: $program names the build machine's folder $folder:" >&2
        grep -F -- "$folder" <<<"$all_strings" | head -n 5 >&2
        status=1
    fi
done
unix_paths=$(grep -E '(^|[^[:alnum:]_.:-])/(root|home|usr|tmp|work|build|opt|var|srv|mnt)/' \
    <<<"$all_strings" || true)
if [ -n "$unix_paths" ]; then
    echo "FAIL: $program names folders of a Unix machine:" >&2
    head -n 10 <<<"$unix_paths" >&2
    status=1
fi
[ $status -ne 0 ] || echo "PASS"
exit $status
