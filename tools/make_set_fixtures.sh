#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Makes the question-set fixtures that a real spreadsheet program writes:
# LibreOffice Calc (Debian's libreoffice-calc) reads the sheet
# tests/fixtures/sets/calc-source.csv and saves it headless as CSV in UTF-8,
# as CSV in code page 950 (Big5, what Excel's plain CSV is on a Traditional
# Chinese Windows) and as "Unicode Text" (UTF-16LE with its byte-order mark,
# tabs between the cells). The files are committed, so that the tests need no
# LibreOffice; run this again only to remake them.
#
# LibreOffice 7.4 (Debian 12) writes no byte-order mark in front of UTF-8,
# where Excel's "CSV UTF-8" does: calc-utf8-bom.csv is Calc's UTF-8 file with
# the mark put in front of it here.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sets=$here/tests/fixtures/sets
command -v soffice >/dev/null || {
    echo "make_set_fixtures.sh: needs soffice (apt-get install --no-install-recommends libreoffice-calc)" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# save NAME OPTIONS: the sheet saved with the CSV filter's options
# (separator, quote, character set as LibreOffice numbers it, first line):
# 44 a comma, 9 a tab; 34 a double quote; 76 UTF-8, 63 code page 950,
# 65535 UTF-16 (little-endian, with the mark).
save() {
    local name=$1 options=$2
    rm -rf "$work/out"
    soffice --headless "-env:UserInstallation=file://$work/profile" \
        --infilter="CSV:44,34,76,1" \
        --convert-to "csv:Text - txt - csv (StarCalc):$options" \
        --outdir "$work/out" "$sets/calc-source.csv" >/dev/null
    cp "$work/out/calc-source.csv" "$sets/$name"
}
save calc-utf8.csv 44,34,76,1
save calc-big5.csv 44,34,63,1
save calc-utf16.txt 9,34,65535,1
{ printf '\xEF\xBB\xBF'; cat "$sets/calc-utf8.csv"; } >"$sets/calc-utf8-bom.csv"

# Each fixture's licence beside it, as every file that cannot carry one has.
for file in calc-source.csv calc-utf8.csv calc-big5.csv calc-utf16.txt calc-utf8-bom.csv; do
    cp "$here/assets/board_background.jpg.license" "$sets/$file.license"
done
