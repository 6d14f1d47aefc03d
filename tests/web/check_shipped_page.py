#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Fails when the page a player is served holds the browser tests' seam.

  check_shipped_page.py SHIPPED_PAGE_DIR TEST_PAGE_DIR

The tests' probe (screen_probe.cpp beside this script) hands the page's
scripts what the program shows under names of the page's window object. Each
such name must be in the tests' page (else the check would look for nothing)
and in none of the files of the page that a player is served.
"""

import re
import sys
from pathlib import Path

PROBE = Path(__file__).resolve().with_name("screen_probe.cpp")


def probe_names():
    return sorted(set(re.findall(r"\bwindow\.(\w+)\s*=", PROBE.read_text(encoding="utf-8"))))


def holding(folder, name):
    needle = name.encode("ascii")
    return [path.name for path in sorted(folder.iterdir())
            if path.is_file() and needle in path.read_bytes()]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    shipped, tests = Path(sys.argv[1]), Path(sys.argv[2])
    names = probe_names()
    if not names:
        print(f"{PROBE}: names nothing on the page: the check has nothing to look for",
              file=sys.stderr)
        return 1
    failed = False
    for name in names:
        if not holding(tests, name):
            print(f"{tests}: the tests' page lacks window.{name}", file=sys.stderr)
            failed = True
        for file in holding(shipped, name):
            print(f"{shipped / file}: holds the tests' window.{name}", file=sys.stderr)
            failed = True
    if not failed:
        print(f"none of {', '.join('window.' + n for n in names)} in {shipped}; "
              f"all in {tests}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
