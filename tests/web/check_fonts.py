#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The font subsets of the page hold every character the program can show.

  check_fonts.py FONT_DIR QM SOURCE...

The subsets made by the build must cover the strings of the given sources,
and the fuller subset for teachers' sets every character of Big5 besides;
and the check itself must catch what it is there for: a string with a
character that a subset lacks, a fuller subset without one of Big5's, and a
subset of AR PL UMing TW without its bitmap tables.
"""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import web_fonts  # noqa: E402

FONT_DIR, QM, SOURCES = None, None, []


class FontSubsets(unittest.TestCase):
    def setUp(self):
        self.scratch = Path(tempfile.mkdtemp(prefix="pelmora-fonts-"))

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def source(self, text):
        path = self.scratch / "extra.cpp"
        path.write_text(text, encoding="utf-8")
        return str(path)

    def test_subsets_cover_the_program(self):
        for face in web_fonts.FACES:
            with self.subTest(face=face):
                self.assertEqual(web_fonts.check(str(FONT_DIR / face), QM, SOURCES), 0)

    def test_a_string_beyond_the_subset_fails(self):
        # 龘 is in no string of the program, but both faces have it.
        cases = [
            ("a plain literal", 'auto s = QStringLiteral("龘");', 1),
            ("a raw literal", 'auto s = R"(龘)";', 1),
            ("a UTF-16 literal", 'auto s = u"龘"_s;', 1),
            ("a comment only", '// 龘\n/* 龘 */ int x = 0;', 0),
            ("a character literal", "auto c = '\"'; // 龘", 0),
        ]
        for face in web_fonts.FACES:
            for name, text, expected in cases:
                with self.subTest(face=face, case=name):
                    result = web_fonts.check(str(FONT_DIR / face), QM, SOURCES + [self.source(text)])
                    self.assertEqual(result, expected)

    def test_bitmap_tables_must_stay(self):
        from fontTools.ttLib import TTFont

        for table in web_fonts.BITMAP_TABLES:
            with self.subTest(dropped=table):
                font = TTFont(str(FONT_DIR / "uming.ttf"))
                self.assertIn(table, font)
                del font[table]
                stripped = self.scratch / "uming.ttf"
                font.save(str(stripped))
                self.assertEqual(web_fonts.check(str(stripped), QM, SOURCES), 1)

    def test_fuller_subset_covers_big5(self):
        self.assertEqual(web_fonts.check(str(FONT_DIR / web_fonts.FULLER), QM, SOURCES), 0)

    def test_fuller_subset_without_a_big5_character_fails(self):
        from fontTools.ttLib import TTFont

        # 鑫 is in Big5 and in no string of the program.
        self.assertNotIn("鑫", web_fonts.characters(QM, SOURCES))
        font = TTFont(str(FONT_DIR / web_fonts.FULLER))
        self.assertTrue(ord("鑫") in font.getBestCmap())
        for table in font["cmap"].tables:
            table.cmap.pop(ord("鑫"), None)
        stripped = self.scratch / web_fonts.FULLER
        font.save(str(stripped))
        self.assertEqual(web_fonts.check(str(stripped), QM, SOURCES), 1)

    def test_bitmap_strikes_cover_the_desktop_sizes(self):
        from fontTools.ttLib import TTFont

        font = TTFont(str(FONT_DIR / "uming.ttf"))
        sizes = {strike.bitmapSizeTable.ppemY for strike in font["EBLC"].strikes}
        self.assertTrue(set(range(11, 17)) <= sizes, sizes)


if __name__ == "__main__":
    FONT_DIR, QM, SOURCES = Path(sys.argv[1]), sys.argv[2], sys.argv[3:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
