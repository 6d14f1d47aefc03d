#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""What Windows reads from pelmora.exe beside its code: the version
information that Explorer shows (in Traditional Chinese and English), the
manifest, and the Windows version the PE header asks for.

  windows_resources.py WRESTOOL OBJDUMP PELMORA_EXE VERSION
"""

import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def resource(wrestool, program, kind):
    return subprocess.run([wrestool, "-x", "--raw", f"--type={kind}", program],
                          check=True, capture_output=True).stdout


def version_blocks(data, offset=0, end=None):
    """The VS_VERSIONINFO tree: (key, value, children) for each block."""
    end = len(data) if end is None else end
    blocks = []
    while offset + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        if kind == 1:  # text: the length counts UTF-16 units, with the ending zero
            raw = data[value_start:value_start + 2 * value_length]
            value = raw.decode("utf-16-le").rstrip("\0")
            value_end = value_start + 2 * value_length
        else:
            value = data[value_start:value_start + value_length]
            value_end = value_start + value_length
        children_start = (value_end + 3) & ~3
        children = version_blocks(data, children_start, offset + length)
        blocks.append((key, value, children))
        offset = (offset + length + 3) & ~3
    return blocks


def check_version(data, version):
    (root_key, fixed, children), = version_blocks(data)
    check(root_key == "VS_VERSION_INFO", "the version resource is no VS_VERSION_INFO")
    major, minor, patch = (int(part) for part in version.split("."))
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    check(signature == 0xFEEF04BD, "the fixed version information has no signature")
    check((file_ms, file_ls) == (major << 16 | minor, patch << 16),
          "the file version numbers are not the project's")
    check((product_ms, product_ls) == (major << 16 | minor, patch << 16),
          "the product version numbers are not the project's")
    tables = {}
    for key, _, blocks in children:
        if key == "StringFileInfo":
            for language, _, strings in blocks:
                tables[language.upper()] = {name: value for name, value, _ in strings}
    cjk = re.compile("[\u4e00-\u9fff]")
    for language, chinese in (("040404B0", True), ("040904B0", False)):
        table = tables.get(language)
        check(table is not None, f"no version strings for language {language}")
        if table is None:
            continue
        for name, wanted in (("ProductName", "Pelmora"), ("FileVersion", version + ".0"),
                             ("ProductVersion", version), ("OriginalFilename", "pelmora.exe")):
            check(table.get(name) == wanted,
                  f"{language} {name} is {table.get(name)!r}, not {wanted!r}")
        for name in ("FileDescription", "LegalCopyright", "CompanyName"):
            text = table.get(name, "")
            check(bool(text), f"{language} has no {name}")
            check(bool(cjk.search(text)) == chinese,
                  f"{language} {name} {text!r} is not in its language")
        check("2026" in table.get("LegalCopyright", ""), f"{language} names no year of copyright")


def check_manifest(data):
    space = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
             "compatibility": "urn:schemas-microsoft-com:compatibility.v1",
             "settings": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}
    root = ElementTree.fromstring(data)
    level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/"
                      "v3:requestedExecutionLevel", space)
    check(level is not None and level.get("level") == "asInvoker",
          "the manifest does not run the program as its invoker")
    systems = {element.get("Id").lower() for element in
               root.findall("compatibility:compatibility/compatibility:application/"
                            "compatibility:supportedOS", space)}
    check("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in systems,
          "the manifest does not name Windows 10 and 11 as supported")
    awareness = root.find("v3:application/v3:windowsSettings/settings:dpiAwareness", space)
    check(awareness is not None and awareness.text.strip() == "PerMonitorV2",
          "the manifest does not ask for per-monitor DPI awareness v2")


def check_header(objdump, program):
    headers = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True).stdout
    for field in ("MajorSubsystemVersion", "MajorOSystemVersion"):
        found = re.search(rf"^{field}\s+(\d+)$", headers, re.MULTILINE)
        check(found is not None and int(found.group(1)) == 10,
              f"the PE header's {field} is {found and found.group(1)}, not 10")


def main():
    wrestool, objdump, program, version = sys.argv[1:5]
    listing = subprocess.run([wrestool, "-l", program], check=True, capture_output=True,
                             text=True).stdout
    check("--type=16 " in listing, "no version resource")
    check("--type=24 " in listing, "no manifest")
    if "--type=16 " in listing:
        check_version(resource(wrestool, program, 16), version)
    if "--type=24 " in listing:
        check_manifest(resource(wrestool, program, 24))
    check_header(objdump, program)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
