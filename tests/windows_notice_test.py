#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The notice shipped beside pelmora.exe names exactly what its link map
holds, and the notice's maker and checker notice when the two part.

  windows_notice_test.py NOTICE_PY PARTS QT BUILD_DIR MAP NOTICE TEMPLATE
"""

import os
import re
import subprocess
import sys
import tempfile

notice_py, parts, qt, build_dir, link_map, notice, template = sys.argv[1:8]
common = ["--parts", parts, "--qt", qt, "--build-dir", build_dir]


def run(mode, map_path, *extra):
    return subprocess.run([sys.executable, notice_py, mode, "--map", map_path, *common, *extra],
                          capture_output=True, text=True)


def write(map_path, output):
    return run("write", map_path, "--template", template, "--version", "0.0.0",
               "--output", output)


def check(map_path, notice_path):
    return run("check", map_path, "--notice", notice_path)


def listed(notice_path):
    with open(notice_path, encoding="utf-8") as text:
        return [line.rstrip("\r\n") for line in text if line.startswith("- ")]


with open(link_map, encoding="utf-8", errors="replace") as text:
    map_text = text.read()
with open(notice, encoding="utf-8") as text:
    notice_text = text.read()
work = tempfile.mkdtemp()
failures = []


def expect(name, condition, detail=""):
    print(f"{'PASS' if condition else 'FAIL'}: {name}")
    if not condition:
        failures.append(name)
        if detail:
            print(detail, file=sys.stderr)


def saved(name, text):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path


def without_archive(archive):
    """The map as if nothing of the archive had been linked."""
    return "\n".join(line for line in map_text.splitlines()
                     if f"/{archive}(" not in line)


# The shipped notice against the shipped program's map.
result = check(link_map, notice)
expect("the shipped notice names what is linked", result.returncode == 0, result.stderr)
for part in ("Qt Core", "Qt Widgets", "Qt's Windows platform plugin", "LibJPEG-turbo",
             "The mingw-w64 runtime", "The GCC runtime libraries"):
    expect(f"the shipped notice names {part}",
           any(line.startswith(f"- {part}") for line in listed(notice)))
expect("the shipped notice has the LGPL's text",
       "GNU LESSER GENERAL PUBLIC LICENSE" in notice_text)
expect("the shipped notice names no platform the program leaves out",
       not any("offscreen" in line for line in listed(notice)))

# Rows: what changes, and what the maker or the checker must then say.
cases = [
    ("an input no part claims stops the notice",
     map_text.replace("Archive member included to satisfy reference by file (symbol)\n",
                      "Archive member included to satisfy reference by file (symbol)\n\n"
                      "/opt/elsewhere/libstranger.a(stranger.o)\n"
                      "                              main.cpp.obj (stranger)\n", 1),
     "write", r"libstranger\.a\(stranger\.o\)"),
    ("a library left out of the link leaves the notice",
     without_archive("libQt6BundledLibpng.a"), "write-lacks", "LibPNG"),
    ("a notice naming a library that is not linked fails",
     without_archive("libQt6BundledLibpng.a"), "check", "in the notice but not linked: - LibPNG"),
    ("a notice leaving out a linked library fails",
     map_text, "check-edited", "linked but not in the notice: - PCRE2 "),
]
for name, changed_map, kind, wanted in cases:
    map_path = saved("case.map", changed_map)
    if kind == "write":
        result = write(map_path, os.path.join(work, "NOTICE.txt"))
        expect(name, result.returncode != 0 and re.search(wanted, result.stderr), result.stderr)
    elif kind == "write-lacks":
        output = os.path.join(work, "NOTICE.txt")
        result = write(map_path, output)
        expect(name, result.returncode == 0 and
               not any(line.startswith(f"- {wanted}") for line in listed(output)) and
               any(line.startswith(f"- {wanted}") for line in listed(notice)), result.stderr)
    elif kind == "check":
        result = check(map_path, notice)
        expect(name, result.returncode != 0 and wanted in result.stderr, result.stderr)
    else:
        edited = saved("edited.txt", "\n".join(
            line for line in notice_text.splitlines() if not line.startswith("- PCRE2 ")))
        result = check(map_path, edited)
        expect(name, result.returncode != 0 and wanted in result.stderr, result.stderr)

sys.exit(1 if failures else 0)
