#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The page's files named by their bytes (tools/web_publish.py), on a small page.

  check_publish.py

A staged page of a few files goes out through the tool twice, the second
time with one file's bytes changed; each case says which name the page must
load, what the folder must hold, and what stands in the place of a folder
of the build machine.
"""

import hashlib
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "web_publish.py"

PAGE = """<!DOCTYPE html>
<html><head>
<script src="extra.js"></script>
<link rel="stylesheet" href="look.css">
</head><body>
<a id="template" href="template.csv" download="範本.csv">範本</a>
<a href="NOTICE.txt">授權</a>
<script type="application/json" id="pelmora-sizes">{}</script>
<script>
  const program = 'game.wasm';
  loadScript("game.js");
  const font = 'font.ttf';
</script>
</body></html>
"""

FILES = {
    "game.wasm": b"\0asm program one",
    "game.js": b"var at = '/home/builder/qt/src/qwidget.cpp', in = '/home/builder/qt';\n",
    "extra.js": b"'use strict';\n",
    "look.css": b"body { margin: 0; }\n",
    "font.ttf": b"\0\1\0\0 a font",
    "template.csv": b"\xef\xbb\xbf\xe9\xa1\x8c\n",
    "NOTICE.txt": b"licences\n",
    "licences/qt.txt": b"Qt's licence\n",
}
# The build machine's folder in the program, given to be scrubbed, and what
# the player is served in its place: as many bytes, what follows unchanged.
BUILD_FOLDER = "/home/builder/qt"
SERVED = dict(FILES, **{"game.js": b"var at = '/build///////////src/qwidget.cpp', in = '/build//////////';\n"})
# Named in a script's quotes, a src or a stylesheet's href: loaded, so named
# by the bytes. Named as an <a href> only, or not at all: kept.
LOADED = ("game.wasm", "game.js", "extra.js", "look.css", "font.ttf")
KEPT = ("template.csv", "NOTICE.txt", "licences/qt.txt")


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def expected_name(name, data):
    stem, suffix = name.rsplit(".", 1)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{suffix}"


def stage(folder, files):
    for name, data in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)
    (folder / "index.html").write_text(PAGE, encoding="utf-8")


def publish(out, record, staged, program=()):
    subprocess.run([sys.executable, str(TOOL), "--scrub", BUILD_FOLDER + "/", str(out), str(record),
                    str(staged), *map(str, program)], check=True)
    return (out / "index.html").read_text(encoding="utf-8")


def served(out):
    return sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())


def sizes(page):
    found = re.search(r'<script type="application/json" id="pelmora-sizes">(.*?)</script>', page, re.S)
    check(found, "the page lost its table of sizes")
    return json.loads(found.group(1))


def check_published(out, page, files):
    want = {name: expected_name(name, files[name]) for name in LOADED}
    for name, hashed in want.items():
        check(f'"{hashed}"' in page or f"'{hashed}'" in page, f"the page does not load {hashed} for {name}")
        check(f'"{name}"' not in page and f"'{name}'" not in page, f"the page still names {name}")
        check((out / hashed).read_bytes() == files[name], f"{hashed} does not hold {name}'s bytes")
    for name in KEPT:
        check((out / name).read_bytes() == files[name], f"{name} is not kept under its own name")
    check('href="template.csv" download="範本.csv"' in page, "the template's link changed")
    check(sizes(page) == {want[n]: len(files[n]) for n in LOADED}, f"the sizes: {sizes(page)}")
    check(served(out) == sorted([*want.values(), *KEPT, "index.html"]),
          f"the folder holds {served(out)}")
    return want


def main():
    failed = 0
    cases = (
        ("a program given beside the staged page", True),
        ("every file staged", False),
    )
    for label, program_apart in cases:
        with tempfile.TemporaryDirectory(prefix="pelmora-publish-") as temp:
            temp = Path(temp)
            staged, apart, out, record = temp / "stage", temp / "program", temp / "out", temp / "record.txt"
            staged.mkdir()
            apart.mkdir()
            files, served_files = dict(FILES), dict(SERVED)
            given = {n: files.pop(n) for n in ("game.wasm", "game.js")} if program_apart else {}
            stage(staged, files)
            stage(apart, given)
            (apart / "index.html").unlink()
            program = [apart / n for n in given]
            files.update(given)
            # A folder as an earlier build left it: the program under its own name.
            out.mkdir()
            (out / "game.wasm").write_bytes(b"old")
            try:
                first = check_published(out, publish(out, record, staged, program), served_files)
                # One file's new bytes: a new name for it alone, the old one gone.
                files["game.wasm"] = served_files["game.wasm"] = b"\0asm program two"
                (apart if program_apart else staged).joinpath("game.wasm").write_bytes(files["game.wasm"])
                second = check_published(out, publish(out, record, staged, program), served_files)
                check(second["game.wasm"] != first["game.wasm"], "the program's name did not change")
                check(all(second[n] == first[n] for n in LOADED if n != "game.wasm"),
                      "a file whose bytes stayed changed its name")
                print(f"PASS: {label}")
            except (Failure, subprocess.CalledProcessError, OSError) as error:
                print(f"FAIL: {label}: {error}", file=sys.stderr)
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
