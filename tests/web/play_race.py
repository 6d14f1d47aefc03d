#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""A whole race in headless Chromium, against the real page served locally.

  play_race.py PAGE_DIR [SCREENSHOT_DIR]

Opens the page, checks that the title stands centred on the page with its
caption, enters the board with a click on 進入遊戲, then plays as two players
would: clicks the enabled 回答 button, types a reply into the question dialog
(typed, pasted or composed with an input method, in turn) and presses
Enter, reads the verdict (答對了 or 答錯了) and closes it, until a
winner is announced (勝利者). The players know no answers: a player who was
told a reply is wrong tries another one the next time the same riddle comes.
Then the title must be back and the board entered again must hold the race
as it stood (it never resets). In a second load of the page, 離開遊戲 must
leave the page saying that the game has ended. Every window must stand
centred (the forms on the page, the dialogs on the board), and any console
error or uncaught exception fails the test.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, BrowserError, PageServer, run_cases, wait_for  # noqa: E402

TITLE_CAPTION = "『Pelmora』歡迎~請先看完遊戲說明"
QUESTION_CAPTION = "問答中…"
VERDICTS = ("答對了", "答錯了")
WINNER_CAPTION = "勝利者"
ENDED_TITLE = "遊戲已經結束"
# How a player puts a reply into the box (methods of the browser).
ENTRY_WAYS = ("type_text", "paste_text", "compose_text")
# More turns than any race needs: each right reply climbs one of nine rungs.
MAX_TURNS = 400


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def window(windows, caption=None, name=None):
    for w in windows:
        if (caption is None or w["caption"] == caption) and (name is None or w["name"] == name):
            return w
    return None


def control(w, name):
    for c in w["controls"]:
        if c["name"] == name:
            return c
    raise Failure(f"{w['name']} has no control {name}: {w['controls']}")


def centred(inner, outer, slack=2):
    """Whether a rectangle stands in the middle of another (to a pixel or two)."""
    dx = (inner["x"] + inner["width"] / 2) - (outer["x"] + outer["width"] / 2)
    dy = (inner["y"] + inner["height"] / 2) - (outer["y"] + outer["height"] / 2)
    return abs(dx) <= slack and abs(dy) <= slack


def only_window(browser, caption):
    return wait_for(caption, lambda: window(browser.windows(), caption), timeout=20)


def open_title(browser, url):
    browser.navigate(url)
    title = wait_for("the title", lambda: window(browser.windows(), TITLE_CAPTION), timeout=60)
    page = browser.evaluate("({x: 0, y: 0, width: innerWidth, height: innerHeight})")
    check(centred(title["frame"], page), f"the title is not centred on the page: {title['frame']} in {page}")
    check(title["frame"]["y"] < title["client"]["y"], "the title has no caption bar above its client area")
    return title


class Players:
    """What the two players have learnt: the replies found wrong for each riddle."""

    def __init__(self):
        self.wrong = {}
        self.right = {}

    def reply(self, prompt):
        if prompt in self.right:
            return self.right[prompt]
        for code in "1234":
            if code not in self.wrong.get(prompt, set()):
                return code
        return "1"

    def learn(self, prompt, reply, verdict):
        if verdict == "答對了":
            self.right[prompt] = reply
        else:
            self.wrong.setdefault(prompt, set()).add(reply)


def answer_question(browser, board, question, players, tally):
    check(centred(question["frame"], board["frame"], slack=3),
          f"the question is not centred on the board: {question['frame']} over {board['frame']}")
    prompt = control(question, "prompt")["text"]
    reply = players.reply(prompt)
    # The reply box holds a selected hint: a reply replaces it, typed, pasted
    # or composed with an input method, in turn.
    way = ENTRY_WAYS[sum(tally.values()) % len(ENTRY_WAYS)]
    getattr(browser, way)(reply)
    wait_for("the reply in its box",
             lambda: (w := window(browser.windows(), QUESTION_CAPTION)) and control(w, "reply")["text"] == reply,
             timeout=10)
    browser.press_enter()
    verdict = wait_for(
        "a verdict",
        lambda: next((w for w in browser.windows() if w["caption"] in VERDICTS), None),
        timeout=20,
    )
    check(centred(verdict["frame"], board["frame"], slack=3), "the verdict is not centred on the board")
    players.learn(prompt, reply, verdict["caption"])
    tally[verdict["caption"]] += 1
    browser.press_enter()
    wait_for("the verdict to close", lambda: not window(browser.windows(), verdict["caption"]), timeout=20)


def play(browser):
    board = only_window(browser, None)
    players = Players()
    tally = {v: 0 for v in VERDICTS}
    for _ in range(MAX_TURNS):
        windows = browser.windows()
        winner = window(windows, WINNER_CAPTION)
        if winner:
            return winner, tally
        board = window(windows, name="Form1")
        check(board, f"the board is gone: {windows}")
        buttons = [control(board, n) for n in ("Command1", "Command2")]
        enabled = [b for b in buttons if b["enabled"]]
        check(len(enabled) == 1, f"not exactly one 回答 button enabled: {buttons}")
        browser.click_rect(enabled[0]["place"])

        def next_step():
            ws = browser.windows()
            return (window(ws, QUESTION_CAPTION) or window(ws, WINNER_CAPTION)
                    or window(ws, VERDICTS[0]) or window(ws, VERDICTS[1]))

        try:
            step = wait_for("a dialog", next_step, timeout=1.5)
        except BrowserError:
            continue  # a turn that asks nothing: the same player clicks again
        if step["caption"] == QUESTION_CAPTION:
            answer_question(browser, board, step, players, tally)
    raise Failure(f"no winner after {MAX_TURNS} clicks: {tally}")


def race_to_a_winner(browser, url, shots):
    title = open_title(browser, url)
    if shots:
        (shots / "web_title.png").write_bytes(browser.screenshot())
    browser.click_rect(control(title, "Label1")["place"])
    board = wait_for("the board", lambda: window(browser.windows(), name="Form1"), timeout=20)
    check(not window(browser.windows(), TITLE_CAPTION), "the title stayed on screen beside the board")
    page = browser.evaluate("({x: 0, y: 0, width: innerWidth, height: innerHeight})")
    check(centred(board["frame"], page), f"the board is not centred on the page: {board['frame']}")

    # The tease of 點此離開 over the board, then the race.
    browser.click_rect(control(board, "Command3")["place"])
    tease = wait_for("the tease", lambda: next((w for w in browser.windows() if w["modal"]), None), timeout=20)
    check(centred(tease["frame"], board["frame"], slack=3), "the tease is not centred on the board")
    browser.press_enter()
    wait_for("the tease to close", lambda: not any(w["modal"] for w in browser.windows()), timeout=20)

    winner, tally = play(browser)
    board = window(browser.windows(), name="Form1")
    check(centred(winner["frame"], board["frame"], slack=3), "the winner's dialog is not centred on the board")
    announcement = " ".join(c["text"] for c in winner["controls"] if c["kind"] == "QLabel")
    check("玩家" in announcement, f"the winner's dialog names no player: {announcement!r}")
    print(f"winner: {announcement!r} after {tally['答對了']} right and {tally['答錯了']} wrong replies")
    if shots:
        (shots / "web_winner.png").write_bytes(browser.screenshot())
    tokens = {n: control(board, n)["place"] for n in ("Image1", "Image2")}
    browser.press_enter()
    title = wait_for("the title after the win", lambda: window(browser.windows(), TITLE_CAPTION), timeout=20)
    check(not window(browser.windows(), name="Form1"), "the board stayed on screen beside the title")

    # The race never resets: the board entered again holds it as it stood.
    browser.click_rect(control(title, "Label1")["place"])
    board = wait_for("the board again", lambda: window(browser.windows(), name="Form1"), timeout=20)
    again = {n: control(board, n)["place"] for n in ("Image1", "Image2")}
    check(again == tokens, f"the race was reset: {tokens} before, {again} after")


def leave(browser, url):
    title = open_title(browser, url)
    browser.click_rect(control(title, "Label2")["place"])
    wait_for("the page's word that the game has ended", lambda: browser.evaluate(
        "!document.getElementById('message').hidden && "
        "document.getElementById('message-title').textContent"), timeout=20)
    said = browser.evaluate("document.getElementById('message').innerText")
    check(ENDED_TITLE in said and "再玩一次" in said, f"the page says: {said!r}")
    check(browser.evaluate("document.getElementById('screen').hidden"), "the game's screen stayed")


def main(argv):
    page_dir = Path(argv[1])
    shots = Path(argv[2]) if len(argv) > 2 else None
    if shots:
        shots.mkdir(parents=True, exist_ok=True)
    server = PageServer(page_dir)
    browser = Browser()
    failed = run_cases(browser, [
        ("a race to a winner", lambda: race_to_a_winner(browser, server.url, shots)),
        ("離開遊戲 ends the game", lambda: leave(browser, server.url))])
    browser.close()
    server.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
