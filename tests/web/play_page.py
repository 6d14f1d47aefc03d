#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""The page around the game in headless Chromium: what it loads, how it
counts the download, what it says where the game cannot run, and what it
asks before a race is lost.

  play_page.py PAGE_DIR TEST_PAGE_DIR

On the page a player is served (PAGE_DIR), from a local server that
compresses or not: every file the page asks for is named by its bytes
(NAME.HASH.EXT, HASH the first 12 hexadecimal digits of the SHA-256 of what
is served), and the progress bar reaches its end, at the program's real
length on disk, before the page says it prepares the game. Opened from disk
(file://) the page says it must be served by a web server; without WebGL,
before the program starts or when the program's own drawing finds none, it
says what is missing and what to try. On the tests' page (TEST_PAGE_DIR,
which describes the windows), a reload on the board raises the browser's
leave-page question, at the title and after a win none.
"""

import hashlib
import re
import sys
from pathlib import Path
from urllib.parse import urlsplit

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import Browser, BrowserError, PageServer, wait_for  # noqa: E402
from play_race import (TITLE_CAPTION, WINNER_CAPTION, Failure, check, control,  # noqa: E402
                       open_title, play, window)

HASHED = re.compile(r"^(?P<stem>.+)\.(?P<hash>[0-9a-f]{12})\.(?P<suffix>[A-Za-z0-9]+)$")
PREPARING = "正在準備遊戲…"

# From the page's first script on: each word of the loading panel and each
# value of its bar, in the order the page sets them.
RECORD_PROGRESS = """
(() => {
  const said = window.pelmoraProgress = [];
  const text = Object.getOwnPropertyDescriptor(Node.prototype, 'textContent');
  Object.defineProperty(Node.prototype, 'textContent', {
    configurable: true,
    get() { return text.get.call(this); },
    set(words) {
      if (this.id === 'status')
        said.push(['text', String(words)]);
      text.set.call(this, words);
    },
  });
  const value = Object.getOwnPropertyDescriptor(HTMLProgressElement.prototype, 'value');
  Object.defineProperty(HTMLProgressElement.prototype, 'value', {
    configurable: true,
    get() { return value.get.call(this); },
    set(number) {
      said.push(['value', Number(number)]);
      value.set.call(this, number);
    },
  });
})();
"""

# The program's canvases, once on the page, get no WebGL; a canvas of the
# page's own, never on it, still does.
NO_CONTEXT_ON_THE_PAGE = """
(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    if (this.isConnected && /webgl/i.test(String(kind)))
      return null;
    return getContext.call(this, kind, ...rest);
  };
})();
"""


def message(browser):
    """The page's own message, (title, text), once it shows one."""
    return browser.evaluate(
        "(() => { const m = document.getElementById('message');"
        " return m && !m.hidden ? [document.getElementById('message-title').textContent,"
        " document.getElementById('message-text').textContent] : null; })()")


def loaded(browser):
    return browser.evaluate("!!window.pelmora && document.getElementById('loading').hidden")


def program_requests(browser, server):
    origin = server.url.rstrip("/")
    return [urlsplit(u).path.lstrip("/") for u in browser.requests() if u.startswith(origin)]


class Cases:
    def __init__(self, page_dir, test_page_dir):
        self.page_dir, self.test_page_dir = page_dir, test_page_dir
        self.browser = None
        self.allowed_errors = False

    def new_browser(self, **options):
        if self.browser:
            self.browser.close()
        self.browser = Browser(**options)
        return self.browser

    def files_and_progress(self, compress):
        b = self.new_browser()
        server = PageServer(self.page_dir, compress=compress)
        try:
            b.page("Page.addScriptToEvaluateOnNewDocument", source=RECORD_PROGRESS)
            b.navigate(server.url)
            wait_for("the program", lambda: loaded(b), timeout=90)
            asked = [name for name in program_requests(b, server) if name not in ("", "index.html")]
            check(any(name.endswith(".wasm") for name in asked), f"the page asked for no program: {asked}")
            for name in asked:
                match = HASHED.match(name)
                check(match, f"the page asked for {name}, not named by its bytes")
                digest = hashlib.sha256((self.page_dir / name).read_bytes()).hexdigest()[:12]
                check(match["hash"] == digest, f"{name}: its bytes hash to {digest}")
            b.pump()
            encodings = {urlsplit(e["params"]["response"]["url"]).path.lstrip("/"):
                         {k.lower(): v for k, v in e["params"]["response"]["headers"].items()}
                         .get("content-encoding", "")
                         for e in b._events if e.get("method") == "Network.responseReceived"}
            program = next(name for name in asked if name.endswith(".wasm"))
            check(encodings.get(program) == ("gzip" if compress else ""),
                  f"the program came with encoding {encodings.get(program)!r}")
            megabytes = f"{(self.page_dir / program).stat().st_size / 1048576:.1f}"
            said = b.evaluate("window.pelmoraProgress")
            at = next((i for i, step in enumerate(said) if step == ["text", PREPARING]), None)
            check(at, f"the page never said {PREPARING}: {said}")
            text = next(words for kind, words in reversed(said[:at]) if kind == "text")
            value = next(number for kind, number in reversed(said[:at]) if kind == "value")
            check(value == 100 and f"（{megabytes} / {megabytes} MB）" in text,
                  f"before {PREPARING} the panel said {text!r} at {value} %, "
                  f"the program being {megabytes} MB: {said[at - 6:at + 1]}")
        finally:
            server.close()

    def from_disk(self):
        b = self.new_browser()
        b.navigate((self.page_dir / "index.html").as_uri())
        title, text = wait_for("the page's word", lambda: message(b), timeout=30)
        check(title == "請用網頁伺服器開啟" and "file://" in text and "網頁伺服器" in text
              and "網路" not in text, f"from disk the page says {title!r}: {text!r}")

    def without_webgl(self, flags, script):
        b = self.new_browser(flags=flags)
        server = PageServer(self.page_dir)
        try:
            if script:
                b.page("Page.addScriptToEvaluateOnNewDocument", source=script)
            b.navigate(server.url)
            title, text = wait_for("the page's word", lambda: message(b), timeout=90)
            check(title == "無法顯示遊戲" and "WebGL" in text and "硬體加速" in text,
                  f"without WebGL the page says {title!r}: {text!r}")
            check(b.evaluate("document.getElementById('screen').hidden"), "the game's screen stayed")
            if not script:
                asked = program_requests(b, server)
                check(not any(name.endswith(".wasm") for name in asked),
                      f"the page downloaded the program it cannot run: {asked}")
            # The program may have failed at its frames before the page
            # took its screen away.
            self.allowed_errors = bool(script)
        finally:
            server.close()

    def reload(self, where, asks):
        b = self.new_browser()
        server = PageServer(self.test_page_dir)
        try:
            title = open_title(b, server.url)
            # A click on the title's caption: a page the player never touched
            # may leave without a question whatever it asks.
            b.click(title["frame"]["x"] + 40, (title["frame"]["y"] + title["client"]["y"]) / 2)
            if where != "title":
                b.click_rect(control(title, "Label1")["place"])
                wait_for("the board", lambda: window(b.windows(), name="Form1"), timeout=20)
            if where == "after a win":
                winner, _ = play(b)
                check(winner["caption"] == WINNER_CAPTION, f"no winner: {winner}")
                b.press_enter()
                wait_for("the title after the win", lambda: window(b.windows(), TITLE_CAPTION), timeout=20)
            check(b.evaluate("navigator.userActivation.hasBeenActive"), "the page was never touched")
            b.forget_events("Page.javascriptDialogOpening", "Page.loadEventFired")
            b.evaluate("setTimeout(() => location.reload(), 0), 0")
            method, params = b.wait_event("Page.javascriptDialogOpening", "Page.loadEventFired", timeout=30)
            if not asks:
                check(method == "Page.loadEventFired", f"{where}: the page asked {params}")
                return
            check(method == "Page.javascriptDialogOpening" and params["type"] == "beforeunload",
                  f"{where}: the page reloaded without its question")
            # Staying keeps the race on the board; leaving reloads the page.
            b.page("Page.handleJavaScriptDialog", accept=False)
            check(window(b.windows(), name="Form1"), "after staying the board is gone")
            b.evaluate("setTimeout(() => location.reload(), 0), 0")
            method, params = b.wait_event("Page.javascriptDialogOpening", timeout=30)
            b.page("Page.handleJavaScriptDialog", accept=True)
            b.wait_event("Page.loadEventFired", timeout=30)
            wait_for("the title again", lambda: window(b.windows(), TITLE_CAPTION), timeout=60)
        finally:
            server.close()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cases = Cases(Path(argv[1]).resolve(), Path(argv[2]).resolve())
    table = (
        ("a compressing server: named files, the bar at its end at the real length",
         lambda: cases.files_and_progress(compress=True)),
        ("a plain server: the same", lambda: cases.files_and_progress(compress=False)),
        ("opened from disk, it asks for a web server", cases.from_disk),
        ("Chromium with its 3D APIs off", lambda: cases.without_webgl(["--disable-3d-apis"], None)),
        ("the program's own canvas without WebGL", lambda: cases.without_webgl([], NO_CONTEXT_ON_THE_PAGE)),
        ("a reload at the title asks nothing", lambda: cases.reload("title", asks=False)),
        ("a reload on the board asks first", lambda: cases.reload("board", asks=True)),
        ("a reload after a win asks nothing", lambda: cases.reload("after a win", asks=False)),
    )
    passed, failed = 0, 0
    for name, case in table:
        try:
            cases.allowed_errors = False
            case()
            if not cases.allowed_errors:
                cases.browser.pump()
                check(not cases.browser.errors, f"the page reported errors: {cases.browser.errors}")
            print(f"PASS: {name}")
            passed += 1
        except (Failure, BrowserError, StopIteration) as error:
            print(f"FAIL: {name}: {error!r}", file=sys.stderr)
            if cases.browser:
                for kind, text in cases.browser.console[-20:]:
                    print(f"  console.{kind}: {text}", file=sys.stderr)
            failed += 1
    if cases.browser:
        cases.browser.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
