#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Writes the page a player is served, each file it loads named by its bytes.

  web_publish.py [--scrub PATH]... OUT RECORD STAGE [FILE...]

STAGE holds the page as built (index.html, the licences, the fonts, ...) and
each FILE (the program) goes beside its files. Every file at the top of the
page that index.html names in quotes ('x.js', "x.wasm", src="x.js") is one
the page loads: it is written to OUT as NAME.HASH.EXT, HASH taken from its
bytes, and index.html names it so. A file named only as the address of an
<a href> is one a person follows or saves: it keeps its name, as do the
files index.html does not name. The real length of each renamed file goes
into index.html's <script type="application/json" id="pelmora-sizes">, so
that the page can count a download against it whatever the server's
compression does.

No served file may name a folder of the build machine: the program holds
the paths of the Qt it was linked with (Qt's install prefix, the source
names in its asserts and templates, under the builder's home), which a
player has no use for. Each PATH given is replaced, wherever it stands in a
file, by as many bytes of a neutral path (/build////...), so that what
follows it and every offset in the file stay as they were.

A browser may keep a renamed file for ever: new bytes come under a new name.
index.html itself must be asked for again each time (the README says how).
It is written last, so a player loading the page meanwhile gets an old page
whose files are all still there; then what the previous run wrote into OUT
(RECORD, kept outside OUT) and this one did not is removed.
"""

import argparse
import hashlib
import json
import os
import re
import sys
from pathlib import Path

HASH_DIGITS = 12
SIZES = re.compile(r'(<script type="application/json" id="pelmora-sizes">)(.*?)(</script>)', re.S)
QUOTED = re.compile(r"""(["'])([^"'\s<>]+)\1""")


def hashed_name(name, data):
    stem, dot, suffix = name.rpartition(".")
    digest = hashlib.sha256(data).hexdigest()[:HASH_DIGITS]
    return f"{stem}.{digest}.{suffix}" if dot else f"{name}.{digest}"


def in_link(text, at):
    """Whether the quoted text at `at` is the href of an <a> element."""
    tag = text.rfind("<", 0, at)
    return (tag >= 0 and ">" not in text[tag:at] and re.match(r"<a\s", text[tag:tag + 3]) is not None
            and re.search(r"\bhref\s*=\s*$", text[tag:at]) is not None)


def loaded_names(page, names):
    """The names of `names` that the page loads, by the rule above."""
    loaded = set()
    for match in QUOTED.finditer(page):
        if match.group(2) in names and not in_link(page, match.start()):
            loaded.add(match.group(2))
    return loaded


def rewrite(page, renamed):
    def replace(match):
        name = match.group(2)
        if name not in renamed or in_link(page, match.start()):
            return match.group(0)
        return match.group(1) + renamed[name] + match.group(1)

    return QUOTED.sub(replace, page)


def neutral(length):
    return (b"/build" + b"/" * length)[:length] if length >= 6 else b"/" * length


def scrubbed(data, paths):
    for path in paths:
        data = data.replace(path, neutral(len(path)))
    return data


def write_if_changed(data, target):
    if target.is_file() and target.stat().st_size == len(data) and target.read_bytes() == data:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    fresh = target.with_name("." + target.name + ".new")
    fresh.write_bytes(data)
    os.replace(fresh, target)


def publish(out, record, stage, extra, scrub=()):
    # The longest first: a build tree inside the source tree keeps its own name out too.
    paths = sorted({os.fsencode(p.rstrip("/")) for p in scrub if p.rstrip("/")}, key=len, reverse=True)
    sources = {}
    for path in sorted(stage.rglob("*")):
        if path.is_file():
            sources[path.relative_to(stage).as_posix()] = path
    for path in extra:
        sources[path.name] = path
    page = sources.pop("index.html", None)
    if page is None:
        raise SystemExit(f"{stage}: no index.html")
    text = scrubbed(page.read_bytes(), paths).decode("utf-8")
    if not SIZES.search(text):
        raise SystemExit(f"{page}: no <script type=\"application/json\" id=\"pelmora-sizes\">")
    top = {name for name in sources if "/" not in name}
    renamed, sizes, written = {}, {}, []
    contents = {name: scrubbed(source.read_bytes(), paths) for name, source in sources.items()}
    for name in sorted(loaded_names(text, top)):
        renamed[name] = hashed_name(name, contents[name])
        sizes[renamed[name]] = len(contents[name])
    out.mkdir(parents=True, exist_ok=True)
    for name, data in contents.items():
        target = renamed.get(name, name)
        write_if_changed(data, out / target)
        written.append(target)
    # Under its own name a renamed file is never asked for.
    for name in renamed:
        plain = out / name
        if plain.is_file():
            plain.unlink()
    text = rewrite(text, renamed)
    text = SIZES.sub(lambda m: m.group(1) + json.dumps(sizes, sort_keys=True) + m.group(3), text, count=1)
    write_if_changed(text.encode("utf-8"), out / "index.html")
    written.append("index.html")
    before = record.read_text(encoding="utf-8").splitlines() if record.is_file() else []
    for name in sorted(set(before) - set(written)):
        stale = out / name
        if stale.is_file():
            stale.unlink()
    record.parent.mkdir(parents=True, exist_ok=True)
    record.write_text("".join(name + "\n" for name in sorted(written)), encoding="utf-8")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scrub", action="append", default=[], metavar="PATH")
    parser.add_argument("out", type=Path)
    parser.add_argument("record", type=Path)
    parser.add_argument("stage", type=Path)
    parser.add_argument("files", type=Path, nargs="*")
    options = parser.parse_args(argv[1:])
    publish(options.out, options.record, options.stage, options.files, options.scrub)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
