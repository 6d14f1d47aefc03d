#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The game on a phone and a tablet in headless Chromium.

  play_phone.py TEST_PAGE_DIR SHIPPED_PAGE_DIR

Each screen of the table is a mobile viewport of that size and pixel ratio
with a touch screen, so that the page is laid out as a phone lays it out.
On each, every window must stand whole on the visible screen: the title,
the board, each question and each verdict. The title's 進入遊戲 is tapped,
then the enabled 回答, and when a question opens the page's field for the
screen's keyboard must have the browser's focus, numeric where the reply is
a number. The player taps the reply box, as a player must on a phone, and
the reply comes as a phone's keyboard gives it (inserted text, or an input
method's committed composition); the box must then hold exactly the reply,
the default text gone. The keyboard's Enter answers; the verdict's button is
tapped. The players learn from wrong verdicts until a right reply is given,
which must move that player's token one rung up. Where the screen holds the
game at a whole number of times its size, the page must use that number,
and each pixel the program draws must be a square of the screen's pixels of
one colour (magnified, not blurred); where it holds it only smaller, the
board must still fill most of it.

The page a player is served has no probe to tell where its windows are, so
there the screenshots tell: 進入遊戲 is the left one of the title's two
yellow labels, and once it is tapped and the board is on screen, nothing
but the page's ground may touch the screen's edges (the page's own bar for
a teacher's set aside): a window cut off by an edge would.
"""

import base64
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, BrowserError, PageServer, decode_png, run_cases, wait_for  # noqa: E402
from play_race import (QUESTION_CAPTION, TITLE_CAPTION, VERDICTS, Failure, Players,  # noqa: E402
                       check, control, window)

# One rung of a ladder, in the board's pixels.
RUNG = 32
DEFAULT_REPLY = "請輸入答案代號!!"
TOUCH_KEYS = "pelmora-touch-keys"
# (what the screen is, CSS width, CSS height, device pixel ratio, the scale
# the page must show the game at: a whole number, or None for a fraction
# below 1 at which the board fills most of the screen).
SCREENS = (
    ("a phone upright, 390 × 844", 390, 844, 3, None),
    ("a phone on its side, 844 × 390", 844, 390, 3, None),
    ("a small phone upright, 360 × 640", 360, 640, 2, None),
    ("a tablet upright, 820 × 1180: the game's own size", 820, 1180, 2, 1),
    ("a large tablet upright, 1024 × 1366: twice the game's size", 1024, 1366, 2, 2),
)
# The screens on which the page a player is served is looked at.
SHIPPED_SCREENS = (
    ("the page a player is served, on a phone upright, 390 × 844", 390, 844),
    ("the page a player is served, on a phone on its side, 844 × 390", 844, 390),
)
# How a phone's keyboard hands over a reply, in turn.
ENTRY_WAYS = ("insert", "compose")
MAX_TURNS = 60


def tap(browser, x, y):
    browser.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def tap_rect(browser, rect):
    """A tap in the middle of a place given in the page's own pixels."""
    tap(browser, rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)


def page_facts(browser):
    return browser.evaluate(
        "({width: innerWidth, height: innerHeight, zoom: visualViewport.scale,"
        " seenWidth: visualViewport.width, seenHeight: visualViewport.height,"
        " left: visualViewport.offsetLeft, top: visualViewport.offsetTop})")


def check_whole(browser, w, what):
    """The window stands whole on the visible part of the page."""
    page = page_facts(browser)
    frame = w["frame"]
    check(page["left"] <= 0.5 and page["top"] <= 0.5, f"the page is scrolled: {page}")
    right, bottom = min(page["width"], page["seenWidth"]), min(page["height"], page["seenHeight"])
    check(frame["x"] >= 0 and frame["y"] >= 0 and frame["x"] + frame["width"] <= right + 0.5
          and frame["y"] + frame["height"] <= bottom + 0.5,
          f"{what} is not whole on the screen: {frame} on a page of {page}")
    # Nor does the page's own bar for a teacher's set cover any of it.
    bar = browser.evaluate(
        "(() => { const bar = document.getElementById('sets'); if (!bar || bar.hidden) return null;"
        " const r = bar.getBoundingClientRect(); return {x: r.x, y: r.y, width: r.width,"
        " height: r.height}; })()")
    if bar:
        apart = (bar["x"] >= frame["x"] + frame["width"] or frame["x"] >= bar["x"] + bar["width"]
                 or bar["y"] >= frame["y"] + frame["height"] or frame["y"] >= bar["y"] + bar["height"])
        check(apart, f"the page's bar {bar} covers {what} at {frame}")
    return page


def enter_reply(browser, reply, way):
    if way == "insert":
        browser.page("Input.insertText", text=reply)
    else:
        browser.page("Input.imeSetComposition", text=reply, selectionStart=len(reply),
                     selectionEnd=len(reply))
        browser.page("Input.insertText", text=reply)


def keyboard_enter(browser):
    key = dict(key="Enter", code="Enter", windowsVirtualKeyCode=13)
    browser.page("Input.dispatchKeyEvent", type="keyDown", text="\r", **key)
    browser.page("Input.dispatchKeyEvent", type="keyUp", **key)


def answer(browser, question, players, turn):
    check_whole(browser, question, "the question")
    keys = browser.evaluate(
        f"(() => {{ const f = document.activeElement; return f && f.id === '{TOUCH_KEYS}' ?"
        " f.inputMode : null; })()")
    check(keys == "numeric", f"no numeric keyboard for the reply box: the focus has {keys!r}")
    box = control(question, "reply")
    check(box["text"] == DEFAULT_REPLY, f"the reply box holds {box['text']!r}")
    prompt = control(question, "prompt")["text"]
    reply = players.reply(prompt)
    tap_rect(browser, box["place"])
    enter_reply(browser, reply, ENTRY_WAYS[turn % len(ENTRY_WAYS)])
    wait_for(f"the reply {reply!r} alone in its box",
             lambda: (w := window(browser.windows(), QUESTION_CAPTION))
             and control(w, "reply")["text"] == reply, timeout=10)
    keyboard_enter(browser)
    verdict = wait_for("a verdict", lambda: next(
        (w for w in browser.windows() if w["caption"] in VERDICTS), None), timeout=20)
    check_whole(browser, verdict, "the verdict")
    players.learn(prompt, reply, verdict["caption"])
    button = next(c for c in verdict["controls"] if c["kind"] == "QPushButton")
    tap_rect(browser, button["place"])
    wait_for("the verdict to close by a tap",
             lambda: not window(browser.windows(), verdict["caption"]), timeout=20)
    return verdict["caption"] == VERDICTS[0]


def play_until_a_climb(browser):
    players = Players()
    for turn in range(MAX_TURNS):
        board = window(browser.windows(), name="Form1")
        check(board, "the board is gone")
        buttons = {n: control(board, n) for n in ("Command1", "Command2")}
        name = next(n for n, b in buttons.items() if b["enabled"])
        token = "Image1" if name == "Command1" else "Image2"
        before = control(board, token)["place"]["y"]
        tap_rect(browser, buttons[name]["place"])
        try:
            question = wait_for("a question", lambda: window(browser.windows(), QUESTION_CAPTION),
                                timeout=1.5)
        except BrowserError:
            continue  # a draw that asks nothing
        if answer(browser, question, players, turn):
            after = control(window(browser.windows(), name="Form1"), token)["place"]["y"]
            check(before - after == RUNG, f"the right reply moved {token} from {before} to {after}")
            return
    raise Failure(f"no right reply in {MAX_TURNS} turns")


def check_magnified_crisply(browser, place, whole):
    """At the screen's full resolution (whole times the pixel ratio for a page
    pixel) each pixel the program draws (as many as the pixel ratio for a
    page pixel) is a square of whole x whole pixels of one colour: magnified,
    not blurred."""
    data = browser.page("Page.captureScreenshot", format="png", clip=dict(place, scale=whole))["data"]
    _, _, rows = decode_png(base64.b64decode(data))
    side = whole
    mixed = sum(1 for y in range(0, len(rows) - side + 1, side)
                for x in range(0, len(rows[0]) - side + 1, side)
                if len({rows[y + j][x + i] for j in range(side) for i in range(side)}) > 1)
    check(mixed == 0, f"{mixed} squares of {side} x {side} pixels of 進入遊戲 are blurred")


def play_on(browser, url, width, height, ratio, whole):
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=ratio, mobile=True)
    browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.navigate(url)
    title = wait_for("the title", lambda: window(browser.windows(), TITLE_CAPTION), timeout=90)
    page = check_whole(browser, title, "the title")
    zoom = page["zoom"]
    tap_rect(browser, control(title, "Label1")["place"])
    board = wait_for("the board", lambda: window(browser.windows(), name="Form1"), timeout=20)
    check_whole(browser, board, "the board")
    if whole is not None:
        check(abs(zoom - whole) < 1e-6, f"the game is shown at {zoom}, not at {whole}")
        if whole > 1:
            check_magnified_crisply(browser, control(title, "Label1")["place"], whole)
    else:
        fill = max(board["frame"]["width"] / page["width"], board["frame"]["height"] / page["height"])
        check(zoom < 1 and fill >= 0.85, f"the board fills {fill:.2f} of the screen at {zoom}")
    if whole is None or whole == 1:
        play_until_a_climb(browser)


def shot(browser, x, y, width, height):
    """The pixels of a part of the page, one a page pixel (on a screen of two
    pixels a page pixel), as rows of (r, g, b)."""
    data = browser.page("Page.captureScreenshot", format="png",
                        clip={"x": x, "y": y, "width": width, "height": height, "scale": 0.5})["data"]
    return decode_png(base64.b64decode(data))[2]


def yellow(pixel):
    """Yellow ink, whole or blended with the labels' black ground."""
    return pixel[0] > 150 and pixel[1] > 150 and pixel[2] < 100 and abs(pixel[0] - pixel[1]) < 30


def label_pixels(browser, page):
    """The yellow pixels of the middle of the page, where the title stands."""
    top = int(page["height"] * 0.3)
    try:
        rows = shot(browser, 0, top, page["width"], int(page["height"] * 0.45))
    except BrowserError:
        return []  # the new page is not there yet
    return [(x, top + y) for y, row in enumerate(rows) for x, p in enumerate(row) if yellow(p)]


def loaded(browser):
    try:
        return browser.evaluate("!!document.getElementById('loading') &&"
                                " document.getElementById('loading').hidden")
    except BrowserError:
        return False  # the new page is not there yet


def shipped_board_whole(browser, url, width, height):
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=2, mobile=True)
    browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.navigate(url)
    wait_for("the program", lambda: loaded(browser), timeout=90, interval=0.2)
    page = page_facts(browser)
    labels = wait_for("the title's labels",
                      lambda: len(points := label_pixels(browser, page)) > 40 and points,
                      timeout=30, interval=0.5)
    middle = sum(x for x, _ in labels) / len(labels)
    enter = [(x, y) for x, y in labels if x < middle]
    tap(browser, sum(x for x, _ in enter) / len(enter), sum(y for _, y in enter) / len(enter))
    left, right = min(x for x, _ in enter), max(x for x, _ in enter)
    top, bottom = min(y for _, y in enter), max(y for _, y in enter)
    wait_for("the board in place of the title", lambda: sum(
        left <= x <= right and top <= y <= bottom for x, y in label_pixels(browser, page)) < 5,
        timeout=20, interval=0.5)
    browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))",
                     await_promise=True)
    bar = browser.evaluate(
        "(() => { const bar = document.getElementById('sets'); const r = bar.getBoundingClientRect();"
        " return bar.hidden ? null : [r.left, r.top, r.right, r.bottom]; })()")
    right, bottom = page["width"] - 1, page["height"] - 1
    edges = {}
    for name, x, y, w, h in (("top", 0, 0, page["width"], 1), ("bottom", 0, bottom, page["width"], 1),
                             ("left", 0, 0, 1, page["height"]), ("right", right, 0, 1, page["height"])):
        rows = shot(browser, x, y, w, h)
        edges[name] = [((x + i, y + j), p) for j, row in enumerate(rows) for i, p in enumerate(row)]
    ground = edges["top"][0][1]
    touching = [(name, place) for name, pixels in edges.items() for place, p in pixels
                if p != ground and not (bar and bar[0] - 1 <= place[0] <= bar[2] + 1
                                        and bar[1] - 1 <= place[1] <= bar[3] + 1)]
    check(not touching, f"a window touches the screen's edge at {touching[:4]} and "
          f"{max(0, len(touching) - 4)} more places (the ground is {ground})")


def main(argv):
    server = PageServer(Path(argv[1]))
    shipped = PageServer(Path(argv[2]))
    browser = Browser()
    cases = [(name, lambda w=width, h=height, r=ratio, s=whole: play_on(browser, server.url, w, h, r, s))
             for name, width, height, ratio, whole in SCREENS]
    cases += [(name, lambda w=width, h=height: shipped_board_whole(browser, shipped.url, w, h))
              for name, width, height in SHIPPED_SCREENS]
    failed = run_cases(browser, cases, failures=(StopIteration,))
    browser.close()
    server.close()
    shipped.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
