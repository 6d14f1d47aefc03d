#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The fonts that travel with the browser build.

A browser has no Chinese font the program can draw with, so the page carries
subsets of AR PL UMing TW and AR PL UKai TW holding every character the
program can show: those of every string literal in its sources (the question
banks among them), of Qt's own texts on the program's dialogs and reply box
(from Qt's Traditional Chinese translation), and the printable ASCII range,
where a player types digits and error numbers are written. The embedded
bitmap strikes of AR PL UMing stay in the subset: the program draws that face
from them at the sizes of a desktop's text, as on the desktop.

A teacher's set can hold any character: beside the page lies a fuller
subset of AR PL UMing TW, uming-big5.ttf, with every character of Big5 (as
code page 950 and as plain Big5 have them), the CJK punctuation and the
full-width forms besides the program's own, which the page fetches only when
a set is offered.

  web_fonts.py characters SOURCE...           print the characters
  web_fonts.py subset OUT_DIR QM SOURCE...    write uming.ttf and ukai.ttf
  web_fonts.py fuller OUT_FILE QM SOURCE...   write the fuller subset
  web_fonts.py check FONT QM SOURCE...        fail when the font lacks one of
                                              the characters or its bitmaps
                                              (for the fuller subset: or one
                                              of Big5's that the face has)
"""

import re
import struct
import sys
from pathlib import Path

FACES = {
    # file name in the page: (collection, face name)
    "uming.ttf": ("/usr/share/fonts/truetype/arphic/uming.ttc", "AR PL UMing TW"),
    "ukai.ttf": ("/usr/share/fonts/truetype/arphic/ukai.ttc", "AR PL UKai TW"),
}
# The fuller subset of the Ming face, for a teacher's set.
FULLER = "uming-big5.ttf"
FULLER_FACE = FACES["uming.ttf"]
# The faces that carry bitmap strikes, which a subset must keep.
BITMAP_FACES = {"uming.ttf", FULLER}
BITMAP_TABLES = ("EBLC", "EBDT")
# Qt's texts that can appear in the program's windows: the dialogs' buttons
# and the reply box's context menu.
QT_CONTEXTS = {"QPlatformTheme", "QLineEdit", "QWidgetTextControl"}


def is_raw_prefix(text, quote):
    """Whether the string literal opening at quote is a raw one (R"(...)")."""
    match = re.search(r"(?:u8|u|U|L)?R$", text[max(0, quote - 3) : quote])
    if not match:
        return False
    before = quote - len(match.group(0)) - 1
    return before < 0 or not (text[before].isalnum() or text[before] == "_")


def string_literals(text):
    """The contents of the C++ string literals in a source text, comments left out."""
    literals = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "'":
            # A character literal; skip it whole so that '"' starts no string.
            i += 1
            while i < n and text[i] != "'":
                i += 2 if text[i] == "\\" else 1
            i += 1
        elif c == '"':
            if is_raw_prefix(text, i):
                close = text.index("(", i)
                delimiter = ")" + text[i + 1 : close] + '"'
                end = text.index(delimiter, close)
                literals.append(text[close + 1 : end])
                i = end + len(delimiter)
                continue
            i += 1
            start = i
            while i < n and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
            literals.append(text[start:i])
            i += 1
        else:
            i += 1
    return literals


def qm_translations(path, contexts=QT_CONTEXTS):
    """The translations in a Qt .qm file that belong to the given contexts."""
    data = Path(path).read_bytes()
    magic = bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD")
    if not data.startswith(magic):
        raise ValueError(f"{path} is not a Qt translation file")
    pos, messages = len(magic), b""
    while pos + 5 <= len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1 : pos + 5])[0]
        if tag == 0x69:
            messages = data[pos + 5 : pos + 5 + length]
        pos += 5 + length
    found, pos = [], 0
    translations, context = [], None
    while pos < len(messages):
        tag = messages[pos]
        pos += 1
        if tag == 0x01:  # end of a message
            if context in contexts:
                found.extend(translations)
            translations, context = [], None
        elif tag in (0x03, 0x06, 0x07, 0x08):
            length = struct.unpack(">I", messages[pos : pos + 4])[0]
            pos += 4
            if length == 0xFFFFFFFF:
                continue
            value = messages[pos : pos + length]
            pos += length
            if tag == 0x03:
                translations.append(value.decode("utf-16-be"))
            elif tag == 0x07:
                context = value.decode("latin-1")
        elif tag == 0x05:
            pos += 4
        elif tag == 0x02:
            pos += 4  # an old-style hash
        else:
            raise ValueError(f"{path}: unknown tag {tag:#x}")
    return found


def source_files(paths):
    for path in map(Path, paths):
        if path.is_dir():
            yield from sorted(p for p in path.rglob("*") if p.suffix in (".cpp", ".h"))
        else:
            yield path


def characters(qm, sources):
    """Every character the program can show, as a sorted string."""
    chars = {chr(code) for code in range(0x20, 0x7F)}
    for path in source_files(sources):
        for literal in string_literals(path.read_text(encoding="utf-8")):
            chars.update(literal)
    if qm:
        for text in qm_translations(qm):
            chars.update(text)
    # Line breaks, tabs and escapes are no glyphs.
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def big5_characters():
    """Every character of Big5, as code page 950 and as plain Big5 decode it."""
    chars = set()
    for lead in range(0x81, 0xFF):
        for trail in (*range(0x40, 0x7F), *range(0xA1, 0xFF)):
            for codec in ("cp950", "big5"):
                try:
                    chars.update(bytes((lead, trail)).decode(codec))
                except UnicodeDecodeError:
                    pass
    return chars


def fuller_characters(qm, sources):
    """The characters of the fuller subset, as a sorted string."""
    chars = set(characters(qm, sources)) | big5_characters()
    # The CJK punctuation and the full-width forms, which a set typed on a
    # Traditional Chinese keyboard is full of.
    for first, last in ((0x3000, 0x303F), (0xFF01, 0xFF5E), (0xFFE0, 0xFFE6)):
        chars.update(chr(code) for code in range(first, last + 1))
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def face_number(collection, name):
    from fontTools.ttLib import TTCollection

    faces = TTCollection(collection, lazy=True)
    try:
        for number, font in enumerate(faces.fonts):
            if font["name"].getDebugName(1) == name:
                return number
    finally:
        faces.close()
    raise SystemExit(f"{collection} has no face {name}")


def subset_face(out_file, face, text):
    from fontTools import subset as ftsubset

    collection, name = face
    ftsubset.main([
        collection,
        f"--font-number={face_number(collection, name)}",
        f"--text={text}",
        f"--output-file={out_file}",
        # Keep the embedded bitmaps: the subsetter drops them by default.
        "--drop-tables-=" + ",".join(BITMAP_TABLES),
        "--drop-tables+=BDF ,FFTM,VORG,vhea,vmtx",
        "--layout-features=",
        "--no-hinting" if Path(out_file).name not in BITMAP_FACES else "--hinting",
        "--name-IDs=1,2,3,4,6",
        "--notdef-outline",
    ])


def subset(out_dir, qm, sources):
    text = characters(qm, sources)
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for file_name, face in FACES.items():
        subset_face(out / file_name, face, text)


def fuller(out_file, qm, sources):
    Path(out_file).parent.mkdir(parents=True, exist_ok=True)
    subset_face(out_file, FULLER_FACE, fuller_characters(qm, sources))


def check(font_path, qm, sources):
    from fontTools.ttLib import TTFont

    font = TTFont(font_path)
    cmap = font.getBestCmap()
    missing = [c for c in characters(qm, sources) if ord(c) not in cmap]
    if Path(font_path).name == FULLER:
        from fontTools.ttLib import TTCollection

        collection, name = FULLER_FACE
        faces = TTCollection(collection, lazy=True)
        whole = faces.fonts[face_number(collection, name)].getBestCmap()
        faces.close()
        program = set(missing)
        missing += [c for c in fuller_characters(qm, sources)
                    if ord(c) in whole and ord(c) not in cmap and c not in program]
    problems = []
    if missing:
        problems.append(f"{font_path} lacks {len(missing)} characters: {''.join(missing[:40])}")
    if Path(font_path).name in BITMAP_FACES:
        for table in BITMAP_TABLES:
            if table not in font:
                problems.append(f"{font_path} has no {table} table: its bitmap strikes are gone")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "characters":
        print(characters(None, argv[2:]))
        return 0
    if len(argv) >= 5 and argv[1] == "subset":
        subset(argv[2], argv[3], argv[4:])
        return 0
    if len(argv) >= 5 and argv[1] == "fuller":
        fuller(argv[2], argv[3], argv[4:])
        return 0
    if len(argv) >= 5 and argv[1] == "check":
        return check(argv[2], argv[3], argv[4:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
