#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The notice of what pelmora.exe contains, made from its link map.

The linker's map (-Wl,-Map) names every archive member and object file that
went into the program. A table of parts (packaging/windows/linked-parts.txt)
says which inputs belong to which part (a Qt module or plugin, a third-party
library inside Qt, the mingw-w64 and GCC runtimes) and where that part's
licence text is. Every input of the map must belong to a part, the game's own
or Windows' import libraries aside, or the notice is not made.

  windows_notice.py write --map M --parts T --qt QT --template N.in \\
                          --version V --output NOTICE.txt
  windows_notice.py check --map M --parts T --qt QT --notice NOTICE.txt

`check` fails when the notice lists other parts than those the map holds.
"""

import argparse
import json
import os
import re
import sys
from dataclasses import dataclass, field

PART_MARK = "- "
PARTS_END = "Relinking with another Qt"


class NoticeError(Exception):
    pass


def map_inputs(map_path, build_dir, qt_dir):
    """The keys of every input the link took code from: `archive(member)`
    for an archive member, the path under the Qt folder or the file name for
    an object file. The game's own inputs (under the build folder) are left
    out."""
    build_dir = os.path.realpath(build_dir)
    qt_dir = os.path.realpath(qt_dir)

    def resolve(path):
        # The linker runs in the build folder and names the game's own files
        # relative to it.
        return os.path.realpath(os.path.join(build_dir, path))

    def ours(path):
        return resolve(path).startswith(build_dir + os.sep)

    keys = set()
    with open(map_path, encoding="utf-8", errors="replace") as text:
        lines = text.read().splitlines()
    section = None
    for line in lines:
        if line.startswith("Archive member included to satisfy reference"):
            section = "members"
            continue
        if line.startswith(("Discarded input sections", "Memory Configuration",
                            "Linker script and memory map")):
            section = "load" if line.startswith("Linker script") else None
            continue
        if section == "members":
            found = re.match(r"^(\S.*\.a)\((.+)\)$", line)
            if found and not ours(found.group(1)):
                keys.add(f"{os.path.basename(found.group(1))}({found.group(2)})")
        elif section == "load":
            found = re.match(r"^LOAD (.+)$", line)
            if not found:
                continue
            path = found.group(1)
            if path.endswith(".a") or path.startswith("-l") or ours(path):
                continue
            real = resolve(path)
            if real.startswith(qt_dir + os.sep):
                keys.add("qt:" + os.path.relpath(real, qt_dir))
            else:
                keys.add(os.path.basename(path))
    if not keys:
        raise NoticeError(f"{map_path} names no input: not a link map")
    return keys


@dataclass
class Part:
    name: str
    licence: str
    text: str
    pattern: re.Pattern
    version: str = ""
    copyright: str = ""
    matched: set = field(default_factory=set)


def read_parts(parts_path):
    parts = []
    with open(parts_path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            # The pattern, last, may hold `|` of its own.
            cells = [cell.strip() for cell in line.split(" | ", 3)]
            if len(cells) != 4:
                raise NoticeError(f"{parts_path}:{number}: four cells expected")
            name, licence, text, pattern = cells
            parts.append(Part(name, licence, text, re.compile(pattern)))
    return parts


def read_attribution(qt_dir, reference):
    """The entry `id` of Qt's record of a third-party part, `dir:id`."""
    directory, _, wanted = reference.partition(":")
    record = os.path.join(qt_dir, "licenses", "attributions", directory, "qt_attribution.json")
    if not os.path.isfile(record):
        raise NoticeError(f"{record} is missing: build the Qt for Windows again "
                          "(tools/windows-qt.sh keeps Qt's records of its parts)")
    with open(record, encoding="utf-8") as text:
        entries = json.loads(text.read(), strict=False)
    if isinstance(entries, dict):
        entries = [entries]
    for entry in entries:
        if entry.get("Id") == wanted:
            return os.path.dirname(record), entry
    raise NoticeError(f"{record} has no part {wanted}")


def licence_texts(part, qt_dir):
    """(title, source) of every licence text the part comes under: the
    source is a file, or (file, passage) for a passage of one."""
    kind, _, where = part.text.partition(":")
    if kind == "none":
        return []
    if kind == "qt":
        path = os.path.join(qt_dir, "licenses", where)
        return [(os.path.splitext(where)[0], path)]
    if kind == "file":
        return [(part.name, where)]
    if kind == "excerpt":
        path, start, end = where.split(":", 2)
        whole = read_text(path)
        first = whole.find(start)
        last = whole.find(end, first)
        if first < 0 or last < 0:
            raise NoticeError(f"{path} lacks the passage from {start!r} to {end!r}")
        return [(start, (path, whole[first:last + len(end)] + "\n"))]
    if kind == "attribution":
        directory, entry = read_attribution(qt_dir, where)
        # A part in the public domain has no licence text.
        files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
        files = [name for name in files + [entry.get("CopyrightFile")] if name]
        if not files and entry.get("License") != "Public Domain":
            raise NoticeError(f"{where} names no licence file")
        texts = []
        for name in files:
            path = os.path.normpath(os.path.join(directory, name))
            texts.append((f"{entry['Name']} ({os.path.basename(name)})", path))
        return texts
    raise NoticeError(f"unknown kind of licence text: {part.text}")


def read_text(path):
    if not os.path.isfile(path):
        raise NoticeError(f"licence text {path} is missing")
    with open(path, encoding="utf-8", errors="replace") as text:
        return text.read()


def linked_parts(keys, parts, qt_dir):
    """The parts of the table that the map holds, in the table's order.
    Fails on any input that belongs to no part."""
    unclaimed = []
    for key in sorted(keys):
        claimed = False
        for part in parts:
            if part.pattern.search(key):
                part.matched.add(key)
                claimed = True
        if not claimed:
            unclaimed.append(key)
    if unclaimed:
        raise NoticeError("inputs of the link that no part of the notice claims:\n  " +
                          "\n  ".join(unclaimed))
    linked = []
    for part in parts:
        if not part.matched or part.name == "-":
            continue
        if part.text.startswith("attribution:"):
            _, entry = read_attribution(qt_dir, part.text.partition(":")[2])
            if part.name == "*":
                part.name = entry["Name"]
            if part.licence == "*":
                part.licence = entry.get("LicenseId") or entry.get("License", "")
            part.version = entry.get("Version", "")
            part.copyright = entry.get("Copyright", "")
        if part.name not in [other.name for other in linked]:
            linked.append(part)
    return linked


def part_line(part):
    version = f" {part.version}" if part.version else ""
    return f"{PART_MARK}{part.name}{version}: {part.licence}"


def write_notice(args):
    keys = map_inputs(args.map, args.build_dir, args.qt)
    parts = linked_parts(keys, read_parts(args.parts), args.qt)
    lines = []
    titles_of = {}  # each text once, under the title of its first part
    for part in parts:
        lines.append(part_line(part))
        for holder in part.copyright.splitlines():
            lines.append(f"  {holder.strip()}")
        titles = []
        for title, source in licence_texts(part, args.qt):
            titles.append(titles_of.setdefault(source, title))
        if titles:
            lines.append("  Licence text: " + "; ".join(dict.fromkeys(titles)))
    licences = []
    for source, title in titles_of.items():
        text = source[1] if isinstance(source, tuple) else read_text(source)
        licences.append(f"=== {title} ===\n\n{text.rstrip()}\n")
    qt_version = args.qt_version or re.sub(r"^.*qt-([0-9.]+)-.*$", r"\1",
                                           os.path.basename(os.path.realpath(args.qt)))
    notice = read_text(args.template)
    notice = notice.replace("@VERSION@", args.version)
    notice = notice.replace("@QT_VERSION@", qt_version)
    notice = notice.replace("@QT_DEBIAN_VERSION@", args.qt_debian_version or qt_version)
    notice = notice.replace("@PARTS@", "\n".join(lines))
    notice = notice.replace("@LICENCES@", "\n".join(licences))
    with open(args.output, "w", encoding="utf-8", newline="\r\n") as out:
        out.write(notice)


def listed_parts(notice_path):
    listed = []
    with open(notice_path, encoding="utf-8") as text:
        for line in text.read().splitlines():
            if line.startswith(PARTS_END):
                break
            if line.startswith(PART_MARK):
                listed.append(line)
    return listed


def check_notice(args):
    keys = map_inputs(args.map, args.build_dir, args.qt)
    expected = [part_line(part) for part in linked_parts(keys, read_parts(args.parts), args.qt)]
    listed = listed_parts(args.notice)
    missing = [line for line in expected if line not in listed]
    extra = [line for line in listed if line not in expected]
    for line in missing:
        print(f"linked but not in the notice: {line}", file=sys.stderr)
    for line in extra:
        print(f"in the notice but not linked: {line}", file=sys.stderr)
    if missing or extra:
        raise NoticeError(f"{args.notice} does not match {args.map}")
    print(f"{args.notice}: {len(listed)} parts, as linked")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["write", "check"])
    parser.add_argument("--map", required=True)
    parser.add_argument("--parts", required=True)
    parser.add_argument("--qt", required=True)
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--template")
    parser.add_argument("--version")
    parser.add_argument("--qt-version")
    parser.add_argument("--qt-debian-version")
    parser.add_argument("--output")
    parser.add_argument("--notice")
    args = parser.parse_args()
    try:
        if args.mode == "write":
            write_notice(args)
        else:
            check_notice(args)
    except NoticeError as error:
        print(f"windows_notice.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
