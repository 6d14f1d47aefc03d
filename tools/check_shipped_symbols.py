#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Fails when the game holds a function that only the tests' seams define.

The tests' seams (tests/seams.cpp and the checked calls built for tests) and
the game's services (runtime/game_services.cpp and the checked calls as the
game builds them) stand in for one another beside the runtime. Whatever of the
program's own (in the namespaces rt and testing) the seams' objects define and
neither the services' objects nor the runtime's libraries do is a test-only
entry point; none may be defined in the game's executable.

    check_shipped_symbols.py NM GAME --seams OBJECT... --services OBJECT... RUNTIME_LIBRARY...
"""

import subprocess
import sys


def defined(nm: str, files: list[str]) -> set[str]:
    names: set[str] = set()
    for file in files:
        listing = subprocess.run([nm, "-C", "--defined-only", file], check=True,
                                 capture_output=True, text=True).stdout
        for line in listing.splitlines():
            parts = line.split(" ", 2)
            # Code and data that the file itself gives the program.
            if len(parts) == 3 and parts[1] in "TtDdBbRr":
                names.add(parts[2])
    return names


def main() -> int:
    arguments = sys.argv[1:]
    if len(arguments) < 4 or "--seams" not in arguments or "--services" not in arguments:
        print(__doc__, file=sys.stderr)
        return 2
    nm, game = arguments[0], arguments[1]
    seams_at, services_at = arguments.index("--seams"), arguments.index("--services")
    seams = [a for a in arguments[seams_at + 1:services_at] if a]
    services = [a for a in arguments[services_at + 1:] if a]
    test_only = defined(nm, seams) - defined(nm, services)
    # The program's own names, not file-local helpers nor what the compiler
    # emits for the standard library and Qt (such as a type's name) beside them.
    test_only = {name for name in test_only
                 if name.startswith(("rt::", "testing::")) and "(anonymous namespace)" not in name}
    if not test_only:
        print("the tests' seams define nothing of their own: the check has nothing to look for",
              file=sys.stderr)
        return 1
    found = sorted(test_only & defined(nm, [game]))
    for name in found:
        print(f"{game}: holds the test-only {name}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
