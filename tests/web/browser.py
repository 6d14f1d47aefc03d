# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Headless Chromium on the page, driven over the DevTools protocol.

The page is served from a local server of our own (the standard library's,
on a free port of 127.0.0.1), and Chromium is started with a new empty
profile and driven through --remote-debugging-pipe: the protocol's messages,
each ended by a NUL byte, on the browser's file descriptors 3 (to it) and 4
(from it). Nothing but the standard library is needed.
"""

import base64
import fcntl
import functools
import gzip
import http.server
import io
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib


class BrowserError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no chromium on the path (Debian's package chromium)")


class Unsized(bytes):
    """An extra file served without its length, as a streaming server does."""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Files served beside the page's own: name in the page's folder -> bytes.
    extras = {}
    # Whether the page's own files go out compressed to a browser that takes
    # gzip, as a compressing server sends them (Content-Length that of the
    # compressed bytes).
    compress = False
    _compressed = {}

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def copyfile(self, source, outputfile):
        # A page that has read enough goes away in the middle of a file.
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_compressed(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return None
        key = (path, os.stat(path).st_mtime_ns)
        if key not in self._compressed:
            with open(path, "rb") as file:
                self._compressed[key] = gzip.compress(file.read(), 6)
        body = self._compressed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def send_head(self):
        name = self.path.split("?", 1)[0].lstrip("/")
        if name not in self.extras:
            if self.compress and "gzip" in self.headers.get("Accept-Encoding", ""):
                compressed = self.send_compressed()
                if compressed:
                    return compressed
            return super().send_head()
        body = self.extras[name]
        self.send_response(200)
        self.send_header("Content-Type", "text/csv")
        if isinstance(body, Unsized):
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


class PageServer:
    """The page's folder served on a free port of the loopback address, with
    extra files (name -> bytes) beside the folder's own."""

    def __init__(self, folder, extras=None, compress=False):
        handler = functools.partial(
            type("Handler", (QuietHandler,), {"extras": dict(extras or {}), "compress": compress,
                                              "_compressed": {}}),
            directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with one page, and what the page's console said."""

    def __init__(self, width=1024, height=768, flags=()):
        self.profile = tempfile.mkdtemp(prefix="pelmora-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        flags = [
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--hide-scrollbars",
            "--mute-audio",
            f"--user-data-dir={self.profile}",
            f"--window-size={width},{height}",
            "--remote-debugging-pipe",
            *flags,
        ]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def pipes():
            # Out of the way first: either end may itself be 3 or 4.
            reading = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            writing = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            [find_chromium(), *flags, "about:blank"],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            pass_fds=(3, 4),
            preexec_fn=pipes,
        )
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.errors = []  # console errors and uncaught exceptions
        self.console = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)[
            "sessionId"
        ]
        self.page("Runtime.enable")
        self.page("Log.enable")
        self.page("Page.enable")
        self.page("Network.enable")
        self.page("Network.setCacheDisabled", cacheDisabled=True)

    # -- the protocol
    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data) :]

    def _receive(self, timeout):
        import select

        while b"\0" not in self._buffer:
            ready, _, _ = select.select([self._from_browser], [], [], timeout)
            if not ready:
                raise BrowserError("the browser did not answer in time")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser went away")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
            if params["type"] in ("error", "assert"):
                self.errors.append("console." + params["type"] + ": " + text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description", details.get("text", ""))
            self.errors.append("exception: " + text)
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append("log: " + params["entry"]["text"] + " " + params["entry"].get("url", ""))
        else:
            self._events.append(message)

    def call(self, method, session=None, timeout=60, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            answer = self._receive(timeout)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self._note(answer)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def pump(self):
        """Takes in the events the browser has sent meanwhile."""
        self.page("Runtime.evaluate", expression="0")

    def requests(self):
        """The addresses the page has asked for so far, oldest first."""
        self.pump()
        return [e["params"]["request"]["url"] for e in self._events
                if e.get("method") == "Network.requestWillBeSent"]

    def wait_event(self, *methods, timeout=30):
        """The next event of one of those methods (the oldest one not yet
        taken), as (method, params), waited for without asking the page
        anything, so also while the page's script stands still in one of
        its dialogs."""
        end = time.monotonic() + timeout
        while True:
            for event in self._events:
                if event.get("method") in methods:
                    self._events.remove(event)
                    return event["method"], event["params"]
            left = end - time.monotonic()
            if left <= 0:
                raise BrowserError(f"none of {', '.join(methods)} in time")
            self._note(self._receive(left))

    def forget_events(self, *methods):
        self.pump()
        self._events = [e for e in self._events if e.get("method") not in methods]

    def forget_requests(self):
        self.pump()
        self._events = [e for e in self._events if e.get("method") != "Network.requestWillBeSent"]

    # -- the page
    def navigate(self, url):
        """Goes to url. A page that asks before it is left (one with a race
        under way) is left: the test means to go."""
        self._next_id += 1
        going = self._next_id
        self._send({"id": going, "method": "Page.navigate", "params": {"url": url}, "sessionId": self.session})
        while True:
            answer = self._receive(60)
            if answer.get("id") == going:
                if "error" in answer:
                    raise BrowserError(f"Page.navigate: {answer['error']}")
                return answer.get("result", {})
            if answer.get("method") == "Page.javascriptDialogOpening" and \
                    answer["params"].get("type") == "beforeunload":
                self._next_id += 1
                self._send({"id": self._next_id, "method": "Page.handleJavaScriptDialog",
                            "params": {"accept": True}, "sessionId": self.session})
            elif "id" not in answer:
                self._note(answer)

    def evaluate(self, expression, await_promise=False, timeout=60):
        result = self.call(
            "Runtime.evaluate",
            session=self.session,
            timeout=timeout,
            expression=expression,
            returnByValue=True,
            awaitPromise=await_promise,
        )
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def windows(self):
        """The program's windows on the page, as the program describes them."""
        text = self.evaluate("window.pelmoraScreen || '[]'")
        return json.loads(text)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.page(
                "Input.dispatchMouseEvent",
                type=kind,
                x=x,
                y=y,
                button="none" if kind == "mouseMoved" else "left",
                buttons=1 if kind == "mousePressed" else 0,
                clickCount=0 if kind == "mouseMoved" else 1,
            )

    def click_rect(self, rect):
        self.click(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)

    def type_text(self, text):
        for character in text:
            code = f"Digit{character}" if character.isdigit() else ""
            key = dict(key=character, code=code, windowsVirtualKeyCode=ord(character.upper()))
            self.page("Input.dispatchKeyEvent", type="keyDown", text=character, **key)
            self.page("Input.dispatchKeyEvent", type="keyUp", **key)

    def paste_text(self, text):
        """What the browser does on a paste: a paste event on the focused element."""
        self.evaluate(
            "(() => { const data = new DataTransfer(); data.setData('text/plain', %s);"
            " document.activeElement.dispatchEvent(new ClipboardEvent('paste',"
            " {clipboardData: data, bubbles: true, cancelable: true})); })()" % json.dumps(text))

    def compose_text(self, text):
        """What an input method does: a composition, its keys, its committed text."""
        self.evaluate(
            "(() => { const target = document.activeElement;"
            " target.dispatchEvent(new CompositionEvent('compositionstart', {data: '', bubbles: true}));"
            " for (const type of ['keydown', 'keyup'])"
            "   target.dispatchEvent(new KeyboardEvent(type, {key: 'Process', keyCode: 229,"
            "     isComposing: true, bubbles: true, cancelable: true}));"
            " target.dispatchEvent(new CompositionEvent('compositionend', {data: %s, bubbles: true}));"
            " })()" % json.dumps(text))

    def press_enter(self):
        key = dict(key="Enter", code="Enter", windowsVirtualKeyCode=13)
        self.page("Input.dispatchKeyEvent", type="keyDown", text="\r", **key)
        self.page("Input.dispatchKeyEvent", type="keyUp", **key)

    def screenshot(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        return base64.b64decode(self.page("Page.captureScreenshot", **params)["data"])

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


def run_cases(browser, cases, expected_errors=None, failures=()):
    """Plays each (name, case) in turn on one browser and prints PASS or FAIL.

    A case fails on an assertion, on a BrowserError or on any of failures, and
    on an error in the page's console, unless it holds one of the texts the
    case put into expected_errors (a list, emptied before each case). A
    failure is printed with the console's last lines. Gives back how many
    failed.
    """
    passed, failed = 0, 0
    for name, case in cases:
        try:
            browser.errors.clear()
            if expected_errors is not None:
                expected_errors.clear()
            case()
            browser.pump()
            errors = [e for e in browser.errors
                      if not any(expected in e for expected in expected_errors or ())]
            if errors:
                raise BrowserError(f"the page reported errors: {errors}")
            print(f"PASS: {name}")
            passed += 1
        except (AssertionError, BrowserError, *failures) as error:
            print(f"FAIL: {name}: {error!r}", file=sys.stderr)
            for kind, text in browser.console[-20:]:
                print(f"  console.{kind}: {text}", file=sys.stderr)
            failed += 1
    print(f"{passed} passed, {failed} failed")
    return failed


def wait_for(what, check, timeout=30, interval=0.05):
    """Polls check() until it returns something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise BrowserError(f"timed out waiting for {what}")
        time.sleep(interval)


def decode_png(data):
    """The pixels of an 8-bit RGB or RGBA PNG: (width, height, rows of (r, g, b))."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("only 8-bit RGB and RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[i : i + 3]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows
