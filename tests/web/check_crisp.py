#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The title's labels drawn as crisp in the browser as on the desktop.

  check_crisp.py PAGE_DIR

Opens the page in headless Chromium and reads the pixels of 進入遊戲 and
離開遊戲: yellow text on black, drawn from the embedded bitmaps of AR PL UMing
TW, so that every pixel is either the black ground or pure yellow
(255, 255, 0). An antialiased label has pixels between the two, and fails.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, BrowserError, PageServer, decode_png, wait_for  # noqa: E402

TITLE_CAPTION = "『Pelmora』歡迎~請先看完遊戲說明"
INK = (255, 255, 0)
GROUND = (0, 0, 0)
# The ink of a label as the desktop draws it from the same bitmaps (the game
# under X11 with AR PL UMing TW): a label drawn in another face, or as boxes
# where the face is missing, has other ink.
DESKTOP_INK = {"進入遊戲": 269}


def label_pixels(browser, place):
    png = browser.screenshot(clip=place)
    width, height, rows = decode_png(png)
    return [pixel for row in rows for pixel in row]


def main(argv):
    server = PageServer(Path(argv[1]))
    browser = Browser()
    passed, failed = 0, 0
    try:
        browser.navigate(server.url)
        title = wait_for("the title", lambda: next(
            (w for w in browser.windows() if w["caption"] == TITLE_CAPTION), None), timeout=60)
        # Two frames later the title has been painted.
        browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))",
                         await_promise=True)
        for control in title["controls"]:
            if control["name"] not in ("Label1", "Label2"):
                continue
            pixels = label_pixels(browser, control["place"])
            ink = [p for p in pixels if p != GROUND]
            stray = [p for p in ink if p != INK]
            expected = DESKTOP_INK.get(control["text"], len(ink))
            verdict = "PASS" if ink and not stray and len(ink) == expected else "FAIL"
            print(f"{verdict}: {control['text']}: {len(ink) - len(stray)} of {len(ink)} ink pixels "
                  f"pure yellow (the desktop's: {expected}); others: {sorted(set(stray))[:8]}")
            passed += verdict == "PASS"
            failed += verdict == "FAIL"
        browser.pump()
        if browser.errors:
            print(f"FAIL: the page reported errors: {browser.errors}")
            failed += 1
    except BrowserError as error:
        print(f"FAIL: {error}")
        failed += 1
    finally:
        browser.close()
        server.close()
    if passed + failed == 0:
        print("FAIL: no label found on the title")
        failed = 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
