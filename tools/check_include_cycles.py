#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Fails when the files of a folder include one another in a circle, or when
a folder includes from one it must not.

A file and its header are one unit (runtime/form.cpp and runtime/form.h are
"form"); a unit depends on every unit of the same folder whose header one of
its files includes as "folder/name.h". Any circle among the units is printed
and the exit status is 1.

    check_include_cycles.py SOURCE_DIR FOLDER...

With --rooms, each ROOM:BELOW names a folder and the folders it may include
from (a comma-separated list, or nothing); an include of a file of another
named folder is printed and the exit status is 1.

    check_include_cycles.py --rooms SOURCE_DIR ROOM:BELOW...
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units(source: Path, folder: str) -> dict[str, set[str]]:
    graph: dict[str, set[str]] = {}
    for path in sorted((source / folder).iterdir()):
        if path.suffix not in (".h", ".cpp"):
            continue
        needs = graph.setdefault(path.stem, set())
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            where, _, name = included.rpartition("/")
            if where == folder and name.endswith(".h") and name[:-2] != path.stem:
                needs.add(name[:-2])
    return graph


def circles(graph: dict[str, set[str]]) -> list[list[str]]:
    """Every group of units that reach one another (Tarjan), largest first."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    found: list[list[str]] = []

    def visit(unit: str) -> None:
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(graph.get(unit, ())):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return sorted(found, key=len, reverse=True)


def wrong_floors(source: Path, rules: dict[str, set[str]]) -> list[str]:
    """Each include of one named folder's file into another that may not."""
    found = []
    for room, below in sorted(rules.items()):
        for path in sorted((source / room).iterdir()):
            if path.suffix not in (".h", ".cpp"):
                continue
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                where = included.partition("/")[0] if "/" in included else ""
                if where in rules and where != room and where not in below:
                    found.append(f"{room}/{path.name} includes {included}, "
                                 f"but {room}/ may include only from "
                                 + (", ".join(f"{b}/" for b in sorted(below)) or "itself"))
    return found


def main() -> int:
    if len(sys.argv) >= 2 and sys.argv[1] == "--rooms":
        if len(sys.argv) < 4:
            print(__doc__, file=sys.stderr)
            return 2
        rules = {}
        for rule in sys.argv[3:]:
            room, _, below = rule.partition(":")
            rules[room] = {b for b in below.split(",") if b}
        problems = wrong_floors(Path(sys.argv[2]), rules)
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1 if problems else 0
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source = Path(sys.argv[1])
    failed = False
    for folder in sys.argv[2:]:
        for group in circles(units(source, folder)):
            failed = True
            print(f"{folder}/: these files include one another in a circle: "
                  + ", ".join(group), file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
