#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Fails when the folder a player is served holds the build machine's paths.

  check_served_paths.py PAGE_DIR BUILD_DIR SOURCE_DIR

Every file under PAGE_DIR, hidden ones and those in subfolders too, is read
whole: none may name the build tree, the source tree or the home folder of
the user who built it, and none may be a build tree's own file.
"""

import os
import sys
from pathlib import Path

BUILD_TREE_FILES = ("CMakeCache.txt", "build.ninja", "Makefile", "cmake_install.cmake", "CMakeFiles")


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page, build, source = (Path(a).resolve() for a in argv[1:])
    home = Path(os.path.expanduser("~")).resolve()
    paths = {"the build tree": build, "the source tree": source}
    if home != Path("/"):
        paths["the home folder"] = home
    check = {what: str(path).encode() for what, path in paths.items()}
    failed = False
    files = [p for p in sorted(page.rglob("*")) if p.is_file()]
    if not files or not (page / "index.html").is_file():
        print(f"{page}: no page to check", file=sys.stderr)
        return 1
    for path in page.rglob("*"):
        if path.name in BUILD_TREE_FILES:
            print(f"{path}: a build tree's own file, served", file=sys.stderr)
            failed = True
    for path in files:
        data = path.read_bytes()
        for what, needle in check.items():
            if needle in data:
                print(f"{path}: names {what} ({needle.decode()})", file=sys.stderr)
                failed = True
    if not failed:
        print(f"{len(files)} files in {page}: none names " + ", ".join(
            f"{what} ({path})" for what, path in paths.items()))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
