#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The game played as a blind player plays it in headless Chromium: through
the page's accessibility tree alone, as a screen reader sees it.

  read_race.py PAGE_DIR

Every step finds its element in Chromium's accessibility tree
(Accessibility.queryAXTree, Accessibility.getFullAXTree) by its role and
name, never by a place on the screen, and presses it as a screen reader
does: a click on the element (a reader's browse mode) or the page's focus
put on it and Enter pressed (its focus mode). The title is a window named by
its caption, with its rules as a list and 進入遊戲 and 離開遊戲 as buttons
that Tab reaches in the game's order; Enter on 進入遊戲 leads to the board,
a window named by its caption, with the page's focus on the enabled 回答,
where it is back after the tease of 點此離開. That 回答 opens the question, whose text and reply box are read; a reply put
into the box (keys, an on-screen keyboard's text or an input method's
composition, in turn) and Enter give the verdict, read and closed; the live
region then holds the news of the climb and of the turn, with both
players' heights, and the page's focus is on the other player's 回答. Turns
go on until a player wins: the winning reply brings the news of the win,
never of a turn, and the winner's message, whose close brings back the
title. Then the mirror is checked to change no pixel of the page, and
離開遊戲 pressed through the tree to end the game, leaving no window of it in
the tree. Any console error or uncaught exception fails the test.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, PageServer, run_cases, wait_for  # noqa: E402

TITLE_CAPTION = "『Pelmora』歡迎~請先看完遊戲說明"
BOARD_CAPTION = "『Pelmora』開始囉~"
QUESTION_CAPTION = "問答中…"
DEFAULT_REPLY = "請輸入答案代號!!"
VERDICTS = ("答對了", "答錯了")
PLAYERS = ("玩家一", "玩家二")
NO_QUESTION = "這次沒有題目，仍然輪到"
WINNER_CAPTION = "勝利者"
ENDED_TITLE = "遊戲已經結束"
TEASE_CAPTION = "別想那麼輕易就離開"
TEASE_TEXT = "只要有任何一方勝利就能夠結束~"
WINNER_NEWS = "{}到達頂端，獲勝"
RUNGS = 9
# More presses than any race needs: each right reply climbs one of nine
# rungs, and a riddle is answered right at latest on its fourth asking.
MAX_TURNS = 600


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Reader:
    """What a screen reader knows of the page: its accessibility tree."""

    def __init__(self, browser):
        self.browser = browser
        browser.page("Accessibility.enable")
        browser.page("DOM.enable")

    def _root(self):
        return self.browser.page("DOM.getDocument", depth=0)["root"]["backendNodeId"]

    def find(self, role, name=None):
        """The tree's unignored nodes of ROLE (named NAME, if given)."""
        params = dict(backendNodeId=self._root(), role=role)
        if name is not None:
            params["accessibleName"] = name
        nodes = self.browser.page("Accessibility.queryAXTree", **params)["nodes"]
        return [n for n in nodes if not n.get("ignored")]

    def tree(self):
        return self.browser.page("Accessibility.getFullAXTree")["nodes"]

    def wait(self, what, role, name=None, timeout=20, enabled=None):
        def found():
            nodes = self.find(role, name)
            if enabled is not None:
                nodes = [n for n in nodes if is_enabled(n) == enabled]
            return nodes[0] if nodes else None

        return wait_for(what, found, timeout=timeout)

    def within(self, ancestor, role=None):
        """The unignored nodes under ANCESTOR in the full tree, in order."""
        nodes = {n["nodeId"]: n for n in self.tree()}
        found, stack = [], list(reversed(nodes[ancestor["nodeId"]].get("childIds", [])))
        while stack:
            node = nodes.get(stack.pop())
            if not node:
                continue
            if not node.get("ignored") and (role is None or node["role"]["value"] == role):
                found.append(node)
            stack.extend(reversed(node.get("childIds", [])))
        return found

    def click(self, node):
        """A reader's browse mode: the element's own click."""
        target = self.browser.page("DOM.resolveNode", backendNodeId=node["backendDOMNodeId"])
        self.browser.page("Runtime.callFunctionOn", objectId=target["object"]["objectId"],
                          functionDeclaration="function () { this.click(); }")

    def focus(self, node):
        self.browser.page("DOM.focus", backendNodeId=node["backendDOMNodeId"])

    def focused(self):
        nodes = [n for n in self.tree() if prop(n, "focused")]
        return nodes[-1] if nodes else None

    def news(self):
        logs = self.find("log")
        check(len(logs) == 1, f"not one live region for the news: {logs}")
        check(prop(logs[0], "live") == "polite", f"the news is not a polite live region: {logs[0]}")
        return [name(n) for n in self.within(logs[0], "StaticText")]


def name(node):
    return node.get("name", {}).get("value", "")


def prop(node, key):
    for p in node.get("properties", []):
        if p["name"] == key:
            return p["value"].get("value")
    return None


def words(text):
    return " ".join(text.split())


def is_enabled(node):
    return not prop(node, "disabled")


def value(node):
    return node.get("value", {}).get("value", "")


def fresh(before, said):
    """The lines of SAID that came after BEFORE. The region may keep the last
    few lines only: the old lines are the longest tail of BEFORE that SAID
    begins with."""
    for kept in range(min(len(before), len(said)), 0, -1):
        if said[:kept] == before[len(before) - kept:]:
            return said[kept:]
    return said


def new_lines(reader, before, what, matching, timeout=20):
    """Waits for a line of news after BEFORE that MATCHING accepts."""
    def heard():
        return next((line for line in fresh(before, reader.news()) if matching(line)), None)

    return wait_for(what, heard, timeout=timeout)


def typed(browser, text):
    browser.type_text(text)


def inserted(browser, text):
    """What an on-screen keyboard or a dictation puts in the focused box."""
    browser.page("Input.insertText", text=text)


def composed(browser, text):
    """An input method's composition in the focused box, then its commit."""
    browser.page("Input.imeSetComposition", text=text, selectionStart=len(text), selectionEnd=len(text))
    browser.page("Input.insertText", text=text)


# How a player puts a reply into the page's reply box, in turn.
ENTRY_WAYS = (typed, inserted, composed)


class Players:
    """The replies found wrong for each riddle, as in a player's memory."""

    def __init__(self):
        self.wrong = {}

    def reply(self, prompt):
        for code in "1234":
            if code not in self.wrong.get(prompt, set()):
                return code
        return "1"

    def learn(self, prompt, reply, verdict):
        if verdict == VERDICTS[1]:
            self.wrong.setdefault(prompt, set()).add(reply)


def heights(line):
    """(player one's rungs, player two's) from a turn's news."""
    tail = line.split("，", 1)[1]
    one, two = tail.split("、")
    check(one.startswith(PLAYERS[0] + " ") and one.endswith(" 格"), f"player one's height in {line!r}")
    check(two.startswith(PLAYERS[1] + " ") and two.endswith(" 格"), f"player two's height in {line!r}")
    return int(one.split()[1]), int(two.split()[1])


def press_tab(browser, backwards=False):
    key = dict(key="Tab", code="Tab", windowsVirtualKeyCode=9, modifiers=8 if backwards else 0)
    browser.page("Input.dispatchKeyEvent", type="rawKeyDown", **key)
    browser.page("Input.dispatchKeyEvent", type="keyUp", **key)


def focus_reaches(reader, what, role, name_wanted):
    wait_for(f"the page's focus on {what}", lambda: (f := reader.focused()) and f["role"]["value"] == role
             and name(f) == name_wanted, timeout=10)


def enter_the_board(browser, reader, url):
    browser.navigate(url)
    title = reader.wait("the title as a dialog", "dialog", TITLE_CAPTION, timeout=90)
    buttons = [name(n) for n in reader.within(title, "button")]
    check(buttons == ["進入遊戲", "離開遊戲"], f"the title's buttons: {buttons}")
    rules = reader.within(title, "list")
    check(len(rules) == 1 and name(rules[0]) == "遊戲說明", f"the title's rules: {rules}")
    lines = [name(n) for n in reader.within(rules[0], "StaticText")]
    check(any("勝利者" in line for line in lines), f"the rules as read: {lines}")
    # The keys of the title, in the game's own order: from the rules, Tab to
    # 進入遊戲, Tab to 離開遊戲, Shift+Tab back; Enter presses.
    reader.focus(rules[0])
    for backwards, label in ((False, "進入遊戲"), (False, "離開遊戲"), (True, "進入遊戲")):
        press_tab(browser, backwards)
        focus_reaches(reader, label, "button", label)
    browser.press_enter()
    board = reader.wait("the board as a dialog named by its caption", "dialog", BOARD_CAPTION)
    check(not reader.find("dialog", TITLE_CAPTION), "the title stayed in the tree beside the board")
    pictures = sorted(name(n) for n in reader.within(board, "image"))
    check(pictures == sorted(PLAYERS), f"the board's tokens: {pictures}")
    focus_reaches(reader, "玩家一回答", "button", PLAYERS[0] + "回答")
    return board


def answer_buttons(reader):
    return [reader.find("button", player + "回答") for player in PLAYERS]


def one_turn(browser, reader, players, turn):
    """Presses the enabled 回答; returns the verdict, or None for a draw that asks nothing."""
    buttons = answer_buttons(reader)
    check(all(len(b) == 1 for b in buttons), f"not one 回答 a player: {buttons}")
    enabled = [i for i, b in enumerate(buttons) if is_enabled(b[0])]
    check(len(enabled) == 1, f"not exactly one 回答 enabled: {buttons}")
    who = enabled[0]
    description = prop(buttons[who][0], "description") or buttons[who][0].get("description", {}).get("value")
    check(description and description.startswith("已爬升"), f"回答 tells no height: {buttons[who][0]}")
    before = reader.news()
    # A reader's browse mode and its focus mode, in turn.
    if turn % 2:
        reader.click(buttons[who][0])
    else:
        reader.focus(buttons[who][0])
        browser.press_enter()

    def next_step():
        box = reader.find("textbox")
        if box:
            return ("question", box[0])
        if any(line.startswith(NO_QUESTION + PLAYERS[who]) for line in fresh(before, reader.news())):
            return ("nothing", None)
        return None

    step, box = wait_for("a question or the news of a draw that asks nothing", next_step, timeout=20)
    if step == "nothing":
        return who, None

    question = reader.wait("the question as a dialog", "dialog", QUESTION_CAPTION)
    check(reader.find("dialog", BOARD_CAPTION) == [], "the board stays in the tree behind the question")
    prompt = name(box)
    texts = " ".join(name(n) for n in reader.within(question, "StaticText"))
    check(prompt and words(prompt) in words(texts),
          f"the question's text {texts!r} is not the reply box's name {prompt!r}")
    check(value(box) == DEFAULT_REPLY, f"the reply box holds {value(box)!r}")
    wait_for("the page's focus on the reply box", lambda: (f := reader.focused()) and f["role"]["value"] == "textbox",
             timeout=10)
    reply = players.reply(prompt)
    way = ENTRY_WAYS[turn // 2 % len(ENTRY_WAYS)]
    way(browser, reply)
    wait_for("the reply in the box", lambda: (b := reader.find("textbox")) and value(b[0]) == reply, timeout=10)
    browser.press_enter()
    verdict = wait_for("a verdict", lambda: next(
        (n for v in VERDICTS for n in reader.find("alertdialog", v)), None), timeout=20)
    said = " ".join(name(n) for n in reader.within(verdict, "StaticText"))
    check(said, "the verdict says nothing")
    players.learn(prompt, reply, name(verdict))
    if name(verdict) == VERDICTS[0]:
        climb = new_lines(reader, before, "the news of the climb",
                          lambda line: line.startswith(PLAYERS[who] + "，已爬升"))
        check(climb.endswith("，共 9 格"), f"the climb's news: {climb!r}")
    close = reader.within(verdict, "button")
    check(len(close) == 1, f"the verdict's buttons: {close}")
    reader.click(close[0])
    wait_for("the verdict to close", lambda: not reader.find("alertdialog", name(verdict)), timeout=20)
    winning = WINNER_NEWS.format(PLAYERS[who])
    turn_or_win = new_lines(reader, before, "the news of the turn or of the win",
                            lambda line: line.startswith("輪到" + PLAYERS[1 - who] + "答題，") or line == winning)
    if turn_or_win == winning:
        return who, (name(verdict), None)
    one, two = heights(turn_or_win)
    wait_for("the other player's 回答 enabled",
             lambda: is_enabled(answer_buttons(reader)[1 - who][0]), timeout=20)
    focus_reaches(reader, "the other player's 回答", "button", PLAYERS[1 - who] + "回答")
    return who, (name(verdict), (one, two))


def the_winner(browser, reader, who, before):
    """The win as a reader hears it: no turn that no one gets, the winner's message, the title again."""
    winner = reader.wait("the winner's message", "alertdialog", WINNER_CAPTION)
    said = " ".join(name(n) for n in reader.within(winner, "StaticText"))
    check(PLAYERS[who] in said, f"the winner's message says {said!r}")
    heard = fresh(before, reader.news())
    check(not any(line.startswith("輪到") for line in heard), f"news of a turn on the winning reply: {heard}")
    close = reader.within(winner, "button")
    check(len(close) == 1, f"the winner's message's buttons: {close}")
    reader.focus(close[0])
    browser.press_enter()
    reader.wait("the title after the win", "dialog", TITLE_CAPTION)


def the_tease(browser, reader):
    """點此離開 only teases, and the focus is back on the enabled 回答 after it."""
    reader.click(reader.wait("點此離開 as a button", "button", "點此離開"))
    tease = reader.wait("the tease as a message", "alertdialog", TEASE_CAPTION)
    check(TEASE_TEXT in " ".join(name(n) for n in reader.within(tease, "StaticText")),
          f"the tease says {reader.within(tease, 'StaticText')}")
    close = reader.within(tease, "button")
    check(len(close) == 1, f"the tease's buttons: {close}")
    focus_reaches(reader, "the tease's button", "button", name(close[0]))
    browser.press_enter()
    wait_for("the tease to close", lambda: not reader.find("alertdialog", TEASE_CAPTION), timeout=20)
    focus_reaches(reader, "玩家一回答 after the tease", "button", PLAYERS[0] + "回答")


def a_race_by_the_tree(browser, url):
    reader = Reader(browser)
    enter_the_board(browser, reader, url)
    the_tease(browser, reader)
    players = Players()
    climbed = [0, 0]
    for turn in range(MAX_TURNS):
        before = reader.news()
        who, outcome = one_turn(browser, reader, players, turn)
        if outcome is None:
            continue
        verdict, heard = outcome
        if verdict == VERDICTS[0]:
            climbed[who] += 1
        if heard is None:
            check(climbed[who] == RUNGS, f"a win heard with {climbed} rungs climbed")
            the_winner(browser, reader, who, before)
            print(f"{PLAYERS[who]} won after {turn + 1} presses of 回答: {climbed}")
            return
        check(heard == tuple(climbed), f"the turn's news gives {heard}, the players climbed {climbed}")
    raise Failure(f"no winner in {MAX_TURNS} turns: {climbed}")


def the_mirror_shows_nothing(browser, url):
    reader = Reader(browser)
    enter_the_board(browser, reader, url)
    # The page's focus in the mirror, on the enabled 回答.
    buttons = answer_buttons(reader)
    enabled = next(b[0] for b in buttons if is_enabled(b[0]))
    reader.focus(enabled)
    browser.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))",
                     await_promise=True)
    with_mirror = browser.screenshot()
    browser.evaluate("document.getElementById('pelmora-reader').style.display = 'none'")
    browser.evaluate("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))",
                     await_promise=True)
    without = browser.screenshot()
    check(with_mirror == without, "the mirror changes the page's pixels")


def leaving_by_the_tree(browser, url):
    """離開遊戲 pressed through the tree ends the game: the page says so, and
    no window of the game stays in the tree."""
    reader = Reader(browser)
    browser.navigate(url)
    reader.wait("the title as a dialog", "dialog", TITLE_CAPTION, timeout=90)
    leave = reader.wait("離開遊戲 as a button", "button", "離開遊戲")
    reader.focus(leave)
    browser.press_enter()
    reader.wait("the page's word that the game has ended", "heading", ENDED_TITLE)
    wait_for("the game's windows to leave the tree",
             lambda: not reader.find("dialog") and not reader.find("alertdialog"), timeout=10)


def main(argv):
    page_dir = Path(argv[1])
    server = PageServer(page_dir)
    browser = Browser()
    failed = run_cases(browser, [
        (name, lambda case=case: case(browser, server.url))
        for name, case in (("a race through the accessibility tree alone", a_race_by_the_tree),
                           ("the mirror changes no pixel", the_mirror_shows_nothing),
                           ("離開遊戲 through the tree ends the game", leaving_by_the_tree))])
    browser.close()
    server.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
