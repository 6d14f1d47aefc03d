#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""A whole race by keyboard alone on the page a player is served.

  keyboard_race.py PAGE_DIR chromium|firefox

The page a player is served tells no test what it shows, so this one reads
the screen as a player does: the caption bars along the page's middle
column. A caption bar is the window manager's own: 18 rows or so of the
active caption's blue (or the inactive one's grey) with white letters, and
every window has one, the board's above any dialog's over it. The player
clicks once on the title's caption, to give the page the browser's focus,
and from then on uses keys only: Tab to 進入遊戲 and Enter; on the board
Enter on 回答, a digit and Enter for the question, Enter for the verdict;
Enter on the winner's dialog; back on the title Tab, Tab and Enter on
離開遊戲, after which the page says that the game has ended. Between any
two steps the window the player uses next wears the active caption: the
dialog while one is open (the board behind it is drawn active with it, as
the dialog's owner), else the board or the title. A lone grey caption, or a
grey dialog, is the keyboard gone dead.

Before the race the page is resized: the title must stand in the middle of
the page again. With the browser's focus on one of the page's own buttons, a
click on the game's screen must bring the focus back to the game, and Tab
must never take it off the game.

In a second load of the page, a double-click on 回答 (the second click lands
on the board, which the question blocks) must leave the question active, so
that the digit and Enter typed next reach it; the page made taller while the
question is open, the board and the question over it must go to the
middle again.
"""

import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, BrowserError, PageServer, decode_png, wait_for  # noqa: E402

ACTIVE = (48, 140, 198)
INACTIVE = (159, 159, 159)
WHITE = (255, 255, 255)
# A caption bar: at least this many rows of its colour and white letters.
CAPTION_ROWS = 12
STRIP = 41
ENDED_TITLE = "遊戲已經結束"
# More steps than any race needs: each right reply climbs one of nine rungs.
MAX_STEPS = 1500
FIRST_SIZE = (1024, 768)
SECOND_SIZE = (880, 560)
THIRD_SIZE = (1000, 700)
# Where a window's client area starts below its caption's top row, and the
# middle of 進入遊戲 on the title and of player one's 回答 on the board, in
# their windows' client areas (the controls' places in twips, 15 to a pixel).
CLIENT_BELOW_CAPTION = 22
ENTER_LABEL = (56, 152)
ANSWER_ONE = (56, 352)


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Chromium:
    KEYS = {"Enter": ("Enter", "\r", 13), "Tab": ("Tab", "", 9)}

    def __init__(self):
        self.browser = Browser(*FIRST_SIZE)

    def resize(self, width, height):
        self.browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=1, mobile=False)

    def press(self, key):
        code, text, number = self.KEYS[key]
        common = dict(key=key, code=code, windowsVirtualKeyCode=number)
        self.browser.page("Input.dispatchKeyEvent", type="keyDown", text=text, **common)
        self.browser.page("Input.dispatchKeyEvent", type="keyUp", **common)

    def __getattr__(self, name):
        return getattr(self.browser, name)


class Firefox:
    def __init__(self):
        from firefox import Firefox as Driver
        self.browser = Driver(*FIRST_SIZE)

    def resize(self, width, height):
        self.browser.call("browsingContext.setViewport", context=self.browser.context,
                          viewport={"width": width, "height": height})

    def press(self, key):
        self.browser.press(key)

    def __getattr__(self, name):
        return getattr(self.browser, name)


def middle_column(browser):
    """The page's middle column, STRIP pixels wide: rows of (r, g, b)."""
    width, height = browser.evaluate("[innerWidth, innerHeight]")
    clip = {"x": width // 2 - STRIP // 2, "y": 0, "width": STRIP, "height": height}
    return decode_png(browser.screenshot(clip))[2]


def caption_bars(rows):
    """The caption bars in the column: (top row, active), top first."""
    found, run, colour = [], 0, None
    for y, row in enumerate(rows + [[]]):
        kind = next((c for c in (ACTIVE, INACTIVE) if row and all(p in (c, WHITE) for p in row)
                     and row.count(c) * 3 >= len(row)), None)
        if kind is not None and kind == colour:
            run += 1
            continue
        if colour is not None and run >= CAPTION_ROWS:
            found.append((y - run, colour == ACTIVE))
        run, colour = (1, kind) if kind is not None else (0, None)
    return found


def captions(browser):
    return caption_bars(middle_column(browser))


def settled(browser, what, test, timeout=20, whole=False):
    """The captions once they pass test and stay so over three looks; with
    whole, the column itself (caption bars and what lies between them)."""
    def look():
        rows = middle_column(browser)
        value = rows if whole else caption_bars(rows)
        if not test(value):
            return None
        for _ in range(2):
            time.sleep(0.06)
            rows = middle_column(browser)
            if (rows if whole else caption_bars(rows)) != value:
                return None
        return caption_bars(rows)
    return wait_for(what, look, timeout=timeout)


def one_active(state):
    return sum(1 for _, active in state if active) == 1 or (
        len(state) == 2 and all(active for _, active in state))


def describe(state):
    return ", ".join(f"{'active' if a else 'inactive'} caption at row {y}" for y, a in state) or "no caption"


def keep_focus_on_game(browser, state):
    """A click on the game's screen takes the browser's focus back; Tab keeps it."""
    check(browser.evaluate("(() => { const b = document.getElementById('set-choose');"
                           " b.focus(); return document.activeElement === b; })()"),
          "the page's own button could not take the focus")
    width, _ = browser.evaluate("[innerWidth, innerHeight]")
    top = state[0][0]
    # The title's caption, left of its close box: a click there does nothing
    # in the game but make the title the active window.
    browser.click(width // 2 - STRIP, top + 8)
    wait_for("the browser's focus on the game after a click",
             lambda: browser.evaluate("document.activeElement.tagName") == "CANVAS", timeout=10)
    # The title's controls are the list, 進入遊戲 and 離開遊戲: three Tabs
    # go round them to the list again.
    for _ in range(3):
        browser.press("Tab")
        check(browser.evaluate("document.activeElement.tagName") == "CANVAS",
              "Tab took the browser's focus off the game onto "
              + str(browser.evaluate("document.activeElement.outerHTML.slice(0, 80)")))


def caption_left(browser, row):
    """The first column of the caption bar whose top row is given."""
    width = browser.evaluate("innerWidth")
    _, _, rows = decode_png(browser.screenshot({"x": 0, "y": row, "width": width, "height": 1}))
    return next(x for x, pixel in enumerate(rows[0]) if pixel in (ACTIVE, INACTIVE))


def client_origin(browser, row):
    """A window's client area starts at its caption's left, 22 rows below its top."""
    return caption_left(browser, row), row + CLIENT_BELOW_CAPTION


def clicks_while_a_question_is_open(browser, url):
    """A double-click on 回答: the second click lands on the board the question
    blocks, and the question stays the active window, taking the digits."""
    browser.navigate(url)
    title = settled(browser, "the title", lambda s: len(s) == 1, timeout=90)
    x, y = client_origin(browser, title[0][0])
    browser.click(x + ENTER_LABEL[0], y + ENTER_LABEL[1])
    board = settled(browser, "the board", lambda s: len(s) == 1 and s[0][0] != title[0][0])
    x, y = client_origin(browser, board[0][0])
    for _ in range(20):
        browser.click(x + ANSWER_ONE[0], y + ANSWER_ONE[1])
        browser.click(x + ANSWER_ONE[0], y + ANSWER_ONE[1])
        try:
            question = settled(browser, "the question", lambda s: len(s) == 2, timeout=1.5)
        except BrowserError:
            continue  # both clicks asked nothing: the same player clicks again
        break
    else:
        raise Failure("twenty double-clicks on 回答 asked nothing")
    check(question[-1][1], f"after a click on the board the question is not active: {describe(question)}")

    # The page made taller with the question open: the board goes to the
    # middle of the page again and the question with it, over the board's
    # middle.
    height = browser.evaluate("innerHeight")
    browser.resize(*THIRD_SIZE)
    wait_for("the page's new size", lambda: browser.evaluate("innerHeight") == THIRD_SIZE[1])
    shift = (THIRD_SIZE[1] - height) // 2
    question = settled(browser, "the board and the question in the middle of the taller page",
                       lambda s: len(s) == 2 and all(abs(now[0] - (before[0] + shift)) <= 1
                                                     for now, before in zip(s, question)),
                       timeout=10)
    browser.type_text("1")
    browser.press("Enter")
    try:
        verdict = settled(browser, "the verdict", lambda s: s != question, timeout=10)
    except BrowserError:
        verdict = captions(browser)
    check(verdict != question and len(verdict) == 2 and verdict[-1][1],
          f"the question did not take the digit and Enter: {describe(verdict)}")
    browser.press("Enter")
    after = settled(browser, "the verdict to close", lambda s: len(s) == 1)
    check(after[0][1], f"the board is not active after the verdict: {describe(after)}")


def race(browser, url):
    browser.navigate(url)
    title = settled(browser, "the title", lambda s: len(s) == 1, timeout=90)
    check(title[0][1], f"the title is not the active window when it opens: {describe(title)}")

    # The page made smaller: the title, which the player has not moved, goes
    # to the middle of the page again. Its caption's top row is where it
    # stands; the frame's height is the same at both sizes.
    first_height = browser.evaluate("innerHeight")
    browser.resize(*SECOND_SIZE)
    wait_for("the page's new size", lambda: browser.evaluate("innerHeight") == SECOND_SIZE[1])
    want = title[0][0] - (first_height - SECOND_SIZE[1]) // 2
    title = settled(browser, "the title in the middle of the smaller page",
                    lambda s: len(s) == 1 and abs(s[0][0] - want) <= 1, timeout=10)

    keep_focus_on_game(browser, title)
    title_row = title[0][0]

    # Tab to 進入遊戲, Enter: the board.
    browser.press("Tab")
    browser.press("Enter")
    board = settled(browser, "the board", lambda s: len(s) == 1 and s[0][0] != title_row)
    check(board[0][1], f"the board is not active when it opens: {describe(board)}")
    board_row = board[0][0]

    steps = {"answered": 0, "asked nothing": 0}
    state = board
    for _ in range(MAX_STEPS):
        check(one_active(state), f"no window takes the keyboard: {describe(state)}")
        if len(state) == 1 and state[0][0] == title_row:
            break
        check(state and state[0][0] == board_row, f"the board is gone: {describe(state)}")
        if len(state) == 1:
            # The board alone: Enter on 回答 opens the question, or asks nothing.
            browser.press("Enter")
            try:
                state = settled(browser, "a dialog", lambda s: len(s) > 1, timeout=1.5)
            except BrowserError:
                steps["asked nothing"] += 1
                state = settled(browser, "the board", lambda s: True)
            continue
        # A dialog over the board: the question takes a digit and Enter; a
        # verdict or the winner's box ignores the digit and closes on Enter.
        # A verdict and the winner's box can stand at the same place: what
        # changes is the column as a whole.
        check(state[-1][1], f"the dialog over the board is not active: {describe(state)}")
        before = middle_column(browser)
        browser.type_text(str(1 + steps["answered"] % 4))
        browser.press("Enter")
        steps["answered"] += 1
        state = settled(browser, "the dialog to close or give way", lambda rows: rows != before,
                        whole=True)
    else:
        raise Failure(f"no winner after {MAX_STEPS} steps: {steps}")
    print(f"back on the title after {steps['answered']} dialogs closed and "
          f"{steps['asked nothing']} turns that asked nothing")

    # Tab, Tab, Enter on 離開遊戲.
    check(state[0][1], f"the title is not active after the winner: {describe(state)}")
    browser.press("Tab")
    browser.press("Tab")
    browser.press("Enter")
    said = wait_for("the page's word that the game has ended", lambda: browser.evaluate(
        "document.getElementById('message').hidden ? '' : document.getElementById('message').innerText"),
        timeout=20)
    check(ENDED_TITLE in said, f"the page says: {said!r}")


def main(argv):
    if len(argv) != 3 or argv[2] not in ("chromium", "firefox"):
        print(__doc__, file=sys.stderr)
        return 2
    server = PageServer(Path(argv[1]))
    try:
        browser = Chromium() if argv[2] == "chromium" else Firefox()
    except BrowserError as error:
        print(f"FAIL: {argv[2]} did not start: {error}", file=sys.stderr)
        server.close()
        return 1
    failed = 0
    try:
        for name, case in (("a race by keyboard alone", race),
                           ("clicks while a question is open", clicks_while_a_question_is_open)):
            try:
                browser.errors.clear()
                case(browser, server.url)
                browser.pump()
                check(not browser.errors, f"the page reported errors: {browser.errors}")
                print(f"PASS: {name} in {argv[2]}")
            except (Failure, BrowserError) as error:
                print(f"FAIL: {name} in {argv[2]}: {error}", file=sys.stderr)
                for kind, text in browser.console[-20:]:
                    print(f"  console.{kind}: {text}", file=sys.stderr)
                failed += 1
    finally:
        browser.close()
        server.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
