#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# The Windows program as it ships: of the GUI subsystem (no console window
# comes with it) and static, importing nothing but Windows' own DLLs.
#
#   windows_program.sh OBJDUMP PELMORA_EXE
set -euo pipefail

objdump=$1
program=$2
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
[ $status -ne 0 ] || echo "PASS"
exit $status
