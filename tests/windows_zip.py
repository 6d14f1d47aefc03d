#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The Windows zip holds, in one folder, the program, its licence, its notice
and the question-set template under its Chinese name, byte for byte the
given one. The name is flagged as UTF-8, so that Windows' own zip folders
show it as it is instead of reading it in the machine's code page.

  windows_zip.py ZIP TEMPLATE
"""

import sys
import zipfile

archive, template = sys.argv[1:3]
# The zip's general-purpose flag that says its names are UTF-8.
UTF8_NAMES = 0x800
expected = {"pelmora.exe", "LICENSE.txt", "NOTICE.txt", "題庫範本.csv"}
failures = []


def expect(name, condition, detail=""):
    print(f"{'PASS' if condition else 'FAIL'}: {name}")
    if not condition:
        failures.append(name)
        if detail:
            print(detail, file=sys.stderr)


with zipfile.ZipFile(archive) as package:
    members = [member for member in package.infolist() if not member.is_dir()]
    folders = {member.filename.rpartition("/")[0] for member in members}
    expect("every file lies in one folder", len(folders) == 1, f"folders: {sorted(folders)}")
    by_name = {member.filename.rpartition("/")[2]: member for member in members}
    expect("the zip holds the program, its licence, its notice and the template",
           set(by_name) == expected and len(members) == len(expected),
           f"files: {sorted(member.filename for member in members)}")
    sheet = by_name.get("題庫範本.csv")
    if sheet is not None:
        expect("the template's name is flagged as UTF-8", sheet.flag_bits & UTF8_NAMES != 0,
               f"flags: {sheet.flag_bits:#x}")
        with open(template, "rb") as original:
            expect("the template is the given one byte for byte",
                   package.read(sheet) == original.read())

if failures:
    sys.exit(1)
