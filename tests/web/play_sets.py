#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""A teacher's own set in headless Chromium, against the tests' page.

  play_sets.py PAGE_DIR FIXTURE_DIR PROGRAM_FONT

Each set is offered the three ways the page has, ?set=NAME beside the page,
the page's file button and a file dropped on the page, and a turn after it
must ask that set's riddle. The sets of the fixtures have one riddle a
player, so every draw that asks anything asks that one, and their riddles
hold characters that PROGRAM_FONT (the Ming subset built into the program)
lacks: the page must have handed the program the fuller font, so that none
of them shows as a box. Then a right reply climbs, and a set offered after
the climb is refused. A set with a problem shows it in the page with its row;
a ?set= that leaves the page's folder, names another site, names no file
there or names one over 1 MiB (said by its length or only by its body) is
refused with its own words, before anything of it reaches the program. The page without a set fetches neither the fuller font nor the
template, and the template the page links to is served under a name any
server serves, offered as 題庫範本.csv.
"""

import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, BrowserError, PageServer, Unsized, run_cases, wait_for  # noqa: E402
from play_race import (QUESTION_CAPTION, TITLE_CAPTION, VERDICTS, Failure,  # noqa: E402
                       check, control, window)

FULLER_FONT = "uming-big5.ttf"
TEMPLATE = "question-set-template.csv"
LIMIT = 1 << 20
# What the fixtures ask, by the player whose turn it is.
MOUNTAIN = {"Command1": "臺灣最高的山是哪一座？", "Command2": "鯨魚是不是魚類？"}
BUTTERFLY = "蝴蝶的幼蟲叫什麼？"
LAKE = "日月潭在哪一個縣？"
# The page's word for a set it keeps until the program runs.
KEPT = "遊戲載入完成後就會使用"


def news(browser):
    """What the page says about sets: (status, alert), empty where it says
    nothing, or while it is still being loaded."""
    try:
        return browser.evaluate(
            "(() => { const news = document.getElementById('set-news');"
            " return !news || news.hidden ? ['', ''] :"
            " [document.getElementById('set-status').textContent,"
            "  document.getElementById('set-alert').textContent]; })()")
    except BrowserError:
        return ["", ""]


def title_window(browser):
    """The title, whose caption may go on with the set in play."""
    return next((w for w in browser.windows() if w["caption"].startswith(TITLE_CAPTION)), None)


def wait_for_news(browser, kind):
    """The page's word about a set, once the program has said it (not only the
    page's word that it keeps the set until the program runs)."""
    index = ("status", "alert").index(kind)
    return wait_for(f"the page's {kind} about the set",
                    lambda: (said := news(browser)[index]) and KEPT not in said and said, timeout=60)


def open_page(browser, url):
    browser.forget_requests()
    browser.navigate(url)
    return wait_for("the title", lambda: title_window(browser), timeout=60)


def enter_board(browser):
    title = wait_for("the title", lambda: title_window(browser), timeout=60)
    browser.click_rect(control(title, "Label1")["place"])
    return wait_for("the board", lambda: window(browser.windows(), name="Form1"), timeout=20)


def next_question(browser):
    """Clicks the enabled 回答 until a question opens: (its button, its dialog)."""
    for _ in range(60):
        board = window(browser.windows(), name="Form1")
        check(board, "the board is gone")
        enabled = [c for c in board["controls"] if c["name"] in ("Command1", "Command2") and c["enabled"]]
        check(len(enabled) == 1, f"not exactly one 回答 enabled: {board['controls']}")
        browser.click_rect(enabled[0]["place"])
        try:
            return enabled[0]["name"], wait_for(
                "a question", lambda: window(browser.windows(), QUESTION_CAPTION), timeout=1.5)
        except BrowserError:
            continue
    raise Failure("no question in 60 clicks")


def check_asks(question, riddle):
    prompt = control(question, "prompt")
    check(riddle in prompt["text"], f"the question asks {prompt['text']!r}, not the set's {riddle!r}")
    check(not prompt["undrawable"], f"the question shows boxes for {prompt['undrawable']!r}")


def reply(browser, text):
    browser.type_text(text)
    wait_for("the reply in its box", lambda: (w := window(browser.windows(), QUESTION_CAPTION))
             and control(w, "reply")["text"] == text, timeout=10)
    browser.press_enter()
    verdict = wait_for("a verdict", lambda: next(
        (w for w in browser.windows() if w["caption"] in VERDICTS), None), timeout=20)
    browser.press_enter()
    wait_for("the verdict to close", lambda: not window(browser.windows(), verdict["caption"]),
             timeout=20)
    return verdict["caption"]


def drop_files(browser, files):
    """Files dropped on the middle of the page, as a file manager drops them:
    each a JavaScript expression of its bytes and its name."""
    browser.evaluate(
        "(() => { const data = new DataTransfer();"
        + "".join(" data.items.add(new File([%s], %s, {type: 'text/csv'}));" % (bytes_, json.dumps(name))
                  for bytes_, name in files)
        + " const target = document.elementFromPoint(innerWidth / 2, innerHeight / 2);"
        " for (const type of ['dragenter', 'dragover', 'drop'])"
        "   target.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true,"
        "     cancelable: true})); })()")


def drop_file(browser, data, name):
    drop_files(browser, [("new Uint8Array(%s)" % json.dumps(list(data)), name)])


def caption_pixels(browser, title):
    """The caption bar of a window as the page shows it, two frames on."""
    browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))",
                     await_promise=True)
    frame, client = title["frame"], title["client"]
    return browser.screenshot(clip=dict(x=frame["x"], y=frame["y"], width=frame["width"],
                                        height=client["y"] - frame["y"]))


def overlaps(browser, element, frame):
    """Whether an element of the page covers part of a window's frame."""
    x, y, width, height = browser.evaluate(
        "(() => { const r = document.getElementById(%s).getBoundingClientRect();"
        " return [r.x, r.y, r.width, r.height]; })()" % json.dumps(element))
    return (x < frame["x"] + frame["width"] and frame["x"] < x + width
            and y < frame["y"] + frame["height"] and frame["y"] < y + height)


def fetched(browser, name):
    """The requests for a file of the page, under its own name or under the
    name that carries its bytes' hash (NAME.HASH.EXT)."""
    stem, suffix = name.rsplit(".", 1)
    address = re.compile("/" + re.escape(stem) + r"(\.[0-9a-f]{12})?\." + re.escape(suffix) + "$")
    return [u for u in browser.requests() if address.search(u.split("?")[0])]


class Cases:
    def __init__(self, browser, server, fixtures):
        self.browser, self.server, self.fixtures = browser, server, fixtures
        # Console lines the page may log for what a case provokes.
        self.expected_errors = []

    def set_beside_the_page(self):
        """?set=: the set's riddle is asked, a right reply climbs, a later set is refused."""
        b = self.browser
        open_page(b, self.server.url + "?set=mountain-set.csv")
        status = wait_for_news(b, "status")
        check("mountain-set.csv" in status, f"the page's word names no set: {status!r}")
        check(fetched(b, FULLER_FONT), "the fuller font was not fetched for the set")
        title = wait_for("the set in the title's caption", lambda: (w := title_window(b))
                         and "mountain-set.csv" in w["caption"] and w, timeout=20)
        # The caption on screen is the new one: as it is drawn once the title
        # is drawn again, after a click on it.
        drawn = caption_pixels(b, title)
        b.click(title["frame"]["x"] + 40, title["client"]["y"] - 8)
        check(caption_pixels(b, title) == drawn, "the caption on screen does not name the set")
        check(not overlaps(b, "sets", title["frame"]), "the page's bar covers the title")
        board = enter_board(b)
        check(news(b) == ["", ""], "the word about the set stayed after a click in the game")
        check(not overlaps(b, "sets", board["frame"]), "the page's bar covers the board")
        button, question = next_question(b)
        check_asks(question, MOUNTAIN[button])
        token = "Image1" if button == "Command1" else "Image2"
        before = control(board, token)["place"]["y"]
        check(reply(b, "2") == "答對了", "the set's right answer was judged wrong")
        board = wait_for("the token to climb", lambda: (w := window(b.windows(), name="Form1"))
                         and control(w, token)["place"]["y"] < before and w, timeout=20)
        # The race never resets: no set once a token has climbed.
        drop_file(b, (self.fixtures / "butterfly-set.csv").read_bytes(), "butterfly-set.csv")
        alert = wait_for_news(b, "alert")
        check(news(b)[0] == "", f"a set was taken after a climb: {news(b)}")
        button, question = next_question(b)
        check_asks(question, MOUNTAIN[button])
        print(f"  after the climb the page says: {alert!r}")

    def file_button(self):
        """The file button: the chosen file's riddle is asked."""
        b = self.browser
        open_page(b, self.server.url)
        choose = b.evaluate("(() => { const c = document.getElementById('set-choose');"
                            " return [c.textContent, c.tagName, c.tabIndex]; })()")
        check(choose == ["載入自己的題庫…", "BUTTON", 0], f"the file button: {choose}")
        accept = b.evaluate("document.getElementById('set-file').accept")
        check(accept == ".csv,.txt,text/csv,text/plain", f"the file chooser accepts {accept!r}")
        document = b.page("DOM.getDocument")["root"]["nodeId"]
        node = b.page("DOM.querySelector", nodeId=document, selector="#set-file")["nodeId"]
        b.page("DOM.setFileInputFiles", nodeId=node,
               files=[str(self.fixtures / "butterfly-set.csv")])
        status = wait_for_news(b, "status")
        check("butterfly-set.csv" in status, f"the page's word names no set: {status!r}")
        enter_board(b)
        _, question = next_question(b)
        check_asks(question, BUTTERFLY)

    def dropped_big5_file(self):
        """Dropped files: no encoding, over 1 MiB, two at once refused; a Big5 one asked."""
        b = self.browser
        open_page(b, self.server.url)
        data = (self.fixtures / "lake-set.csv").read_text(encoding="utf-8").encode("cp950")
        try:
            data.decode("utf-8")
            raise Failure("the Big5 bytes read as UTF-8 too: they would not test the decoder")
        except UnicodeDecodeError:
            pass
        # Bytes that are neither UTF-8 nor UTF-16 nor Big5: refused, with the
        # advice to save the sheet as CSV UTF-8.
        drop_file(b, b"\x80\x80,\x80\n", "garbled.csv")
        alert = wait_for_news(b, "alert")
        check("UTF-8" in alert, f"undecodable bytes: {alert!r}")
        # A file over 1 MiB, and two files at once: the page says so itself.
        drop_files(b, [("new Uint8Array(%d)" % (LIMIT + 1), "big.csv")])
        wait_for("the word on a large file", lambda: "超過 1 MB" in news(b)[1], timeout=20)
        drop_files(b, [("'題目'", "one.csv"), ("'題目'", "two.csv")])
        wait_for("the word on two files", lambda: "一次只能" in news(b)[1], timeout=20)
        drop_file(b, data, "湖泊題庫.csv")
        status = wait_for_news(b, "status")
        check("湖泊題庫.csv" in status, f"the page's word names no set: {status!r}")
        enter_board(b)
        _, question = next_question(b)
        check_asks(question, LAKE)

    def set_with_a_problem(self):
        """A set with a problem: the page says where it lies, the built-in banks play."""
        b = self.browser
        open_page(b, self.server.url + "?set=bad-set.csv")
        alert = wait_for_news(b, "alert")
        check("第 3 列" in alert and "答案" in alert, f"the problem's row or column is not said: {alert!r}")
        check(news(b)[0] == "", "a set with a problem was taken")
        enter_board(b)
        _, question = next_question(b)
        prompt = control(question, "prompt")["text"]
        check("颱風" not in prompt and "冬眠" not in prompt, f"the refused set is asked: {prompt!r}")

    def refused_names(self):
        """?set= names outside the page's folder are refused before any fetch."""
        b = self.browser
        port = self.server.url.rstrip("/").rsplit(":", 1)[1]
        # As written in the page's address, which the page reads decoded once.
        queries = {
            "a step out": "../mountain-set.csv",
            "an encoded step out": "%2e%2e/mountain-set.csv",
            "a twice encoded step out": "%252e%252e/mountain-set.csv",
            "a twice encoded step and slash": "%252e%252e%252fmountain-set.csv",
            "a step out of a folder": "fixtures/../../mountain-set.csv",
            "a backslash step": "..%5Cmountain-set.csv",
            "an absolute path": "/mountain-set.csv",
            "another site": "http://localhost:%s/mountain-set.csv" % port,
            "another site without a scheme": "//localhost:%s/mountain-set.csv" % port,
            "a script": "javascript:alert(1)",
        }
        for case, query in queries.items():
            b.forget_requests()
            b.navigate(self.server.url + "?set=" + query)
            alert = wait_for_news(b, "alert")
            check("不能使用" in alert, f"{case}: the page says {alert!r}")
            asked = fetched(b, "mountain-set.csv")
            check(not asked, f"{case}: the page fetched {asked}")

    def missing_and_large_files(self):
        """?set= of a file that is not there, or over 1 MiB: said so in the page."""
        b = self.browser
        self.expected_errors.append("404")
        b.navigate(self.server.url + "?set=no-such-set.csv")
        alert = wait_for_news(b, "alert")
        check("找不到" in alert and "no-such-set.csv" in alert, f"a missing file: {alert!r}")
        for name in ("large-set.csv", "unsized-large-set.csv"):
            b.navigate(self.server.url + "?set=" + name)
            alert = wait_for_news(b, "alert")
            check("超過 1 MB" in alert and name in alert, f"{name}: {alert!r}")

    def page_without_a_set(self):
        """No set: nothing more is fetched; the template is linked and served."""
        b = self.browser
        open_page(b, self.server.url)
        b.evaluate("new Promise(r => setTimeout(r, 1000))", await_promise=True)
        extra = fetched(b, FULLER_FONT) + fetched(b, TEMPLATE)
        check(not extra, f"the page without a set fetched {extra}")
        link = b.evaluate("(() => { const a = document.getElementById('set-template');"
                          " return [a.textContent, a.getAttribute('href'), a.download, a.href]; })()")
        check(link[:3] == ["下載題庫範本", TEMPLATE, "題庫範本.csv"], f"the template's link: {link}")
        served = b.evaluate("fetch(%s).then(async r => [r.status, Array.from(new Uint8Array("
                            "(await r.arrayBuffer()).slice(0, 3)))])" % json.dumps(link[3]),
                            await_promise=True)
        check(served == [200, [0xEF, 0xBB, 0xBF]], f"the template as served: {served}")


def program_lacks(font_path, text):
    from fontTools.ttLib import TTFont

    cmap = TTFont(font_path).getBestCmap()
    return [c for c in text if not c.isspace() and ord(c) not in cmap]


def main(argv):
    page_dir, fixtures, program_font = Path(argv[1]), Path(argv[2]), argv[3]
    for riddle in (*MOUNTAIN.values(), BUTTERFLY, LAKE):
        check(program_lacks(program_font, riddle),
              f"the program's own font has every character of {riddle!r}: the check of boxes "
              "would test nothing")
    extras = {p.name: p.read_bytes() for p in fixtures.glob("*.csv")}
    large = extras["mountain-set.csv"] + b"\n" * (LIMIT + 1 - len(extras["mountain-set.csv"]))
    extras["large-set.csv"] = large
    extras["unsized-large-set.csv"] = Unsized(large)
    server = PageServer(page_dir, extras)
    browser = Browser()
    cases = Cases(browser, server, fixtures)
    failed = run_cases(browser, [
        (getattr(cases, name).__doc__, getattr(cases, name))
        for name in ("page_without_a_set", "set_beside_the_page", "file_button", "dropped_big5_file",
                     "set_with_a_problem", "refused_names", "missing_and_large_files")],
        cases.expected_errors)
    browser.close()
    server.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
