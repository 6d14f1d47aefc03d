# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
"""Firefox ESR on the page, driven over WebDriver BiDi.

Headless Firefox has no WebGL, which the program draws with, so Firefox runs
headed on a private X server of its own (Xvfb, with Mesa's software OpenGL),
with a new empty profile, and is driven through --remote-debugging-port: the
BiDi protocol's JSON messages over a WebSocket, spoken here with the standard
library alone (a client's frames are masked, the server's are not).
"""

import base64
import json
import os
import re
import select
import shutil
import socket
import struct
import subprocess
import tempfile
import time

from browser import BrowserError

# What WebDriver calls the keys that have no character of their own.
KEYS = {"Enter": "\ue007", "Tab": "\ue004", "Shift": "\ue008", "Space": " "}

PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.update.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.cache.disk.enable": False,
    "browser.cache.memory.enable": False,
    # Mesa's software OpenGL is what a machine without a graphics driver has:
    # WebGL on it all the same.
    "webgl.force-enabled": True,
    "webgl.disable-fail-if-major-performance-caveat": True,
    "remote.active-protocols": 1,
}


def find_firefox():
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no firefox on the path (Debian's package firefox-esr)")


class XServer:
    """A private Xvfb on a free display number, which it reports itself."""

    def __init__(self, width, height):
        reading, writing = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writing), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(writing,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(writing)
        number = b""
        end = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reading], [], [], max(0, end - time.monotonic()))
            chunk = os.read(reading, 64) if ready else b""
            if not chunk:
                os.close(reading)
                self.close()
                raise BrowserError("Xvfb did not start")
            number += chunk
        os.close(reading)
        self.display = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class WebSocket:
    """The client's side of a WebSocket on the loopback address: text messages only."""

    def __init__(self, port, path):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise BrowserError("the browser refused the WebSocket")
            self.buffer += chunk
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise BrowserError(f"the browser refused the WebSocket: {head[:200]!r}")

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        length = len(data)
        if length < 126:
            header = struct.pack("!BB", 0x81, 0x80 | length)
        elif length < 1 << 16:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, length)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, length)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def _take(self, count, timeout):
        end = time.monotonic() + timeout
        while len(self.buffer) < count:
            self.sock.settimeout(max(0.01, end - time.monotonic()))
            try:
                chunk = self.sock.recv(1 << 20)
            except socket.timeout:
                raise BrowserError("the browser did not answer in time") from None
            if not chunk:
                raise BrowserError("the browser went away")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def receive(self, timeout):
        message = b""
        while True:
            first, second = self._take(2, timeout)
            length = second & 0x7F
            if length == 126:
                (length,) = struct.unpack("!H", self._take(2, timeout))
            elif length == 127:
                (length,) = struct.unpack("!Q", self._take(8, timeout))
            payload = self._take(length, timeout)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise BrowserError("the browser closed the WebSocket")
            if opcode == 0x9:  # a ping: answered with the same bytes
                self.sock.sendall(struct.pack("!BB", 0x8A, 0x80 | len(payload)) + b"\0\0\0\0" + payload)
                continue
            if opcode in (0x1, 0x0):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Firefox:
    """One headed Firefox ESR on its own X server, with one page."""

    def __init__(self, width=1024, height=768):
        self.x = XServer(width + 200, height + 300)
        self.profile = tempfile.mkdtemp(prefix="pelmora-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        environment = dict(os.environ, DISPLAY=self.x.display, LIBGL_ALWAYS_SOFTWARE="1",
                           MOZ_CRASHREPORTER_DISABLE="1", MOZ_HEADLESS="")
        environment.pop("MOZ_HEADLESS")
        environment.pop("WAYLAND_DISPLAY", None)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [find_firefox(), "--remote-debugging-port", "0", "--profile", self.profile,
             "--no-remote", "--new-instance", "about:blank"],
            env=environment, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        self.socket = None
        try:
            port = self._port()
            self.socket = WebSocket(port, "/session")
            self._next_id = 0
            self.events = []
            self.call("session.new", capabilities={})
            tree = self.call("browsingContext.getTree")
            self.context = tree["contexts"][0]["context"]
            self.call("browsingContext.setViewport", context=self.context,
                      viewport={"width": width, "height": height})
            self.call("session.subscribe", events=["log.entryAdded"])
        except BaseException:
            self.close()
            raise
        self.errors = []
        self.console = []

    def _port(self):
        end = time.monotonic() + 60
        while time.monotonic() < end:
            self.log.seek(0)
            found = re.search(rb"WebDriver BiDi listening on ws://[^:]+:(\d+)", self.log.read())
            if found:
                return int(found.group(1))
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        raise BrowserError("Firefox did not open its remote port")

    def _note(self, message):
        if message.get("method") == "log.entryAdded":
            entry = message["params"]
            self.console.append((entry.get("level"), entry.get("text")))
            if entry.get("level") == "error":
                self.errors.append(f"{entry.get('type')}: {entry.get('text')}")
        else:
            self.events.append(message)

    def call(self, method, timeout=60, **params):
        self._next_id += 1
        self.socket.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.receive(timeout))
            if answer.get("id") == self._next_id:
                if answer.get("type") == "error":
                    raise BrowserError(f"{method}: {answer.get('error')}: {answer.get('message')}")
                return answer.get("result", {})
            self._note(answer)

    def pump(self):
        self.evaluate("0")

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression, timeout=60):
        result = self.call("script.evaluate", timeout=timeout, expression=expression,
                           target={"context": self.context}, awaitPromise=False,
                           serializationOptions={"maxObjectDepth": 4})
        if result.get("type") != "success":
            raise BrowserError(f"{expression}: {result.get('exceptionDetails', {}).get('text')}")
        return _value(result["result"])

    def _keys(self, values):
        actions = []
        for value in values:
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def press(self, key, shift=False):
        value = KEYS.get(key, key)
        if shift:
            self.call("input.performActions", context=self.context, actions=[{
                "type": "key", "id": "keyboard", "actions": [
                    {"type": "keyDown", "value": KEYS["Shift"]}, {"type": "keyDown", "value": value},
                    {"type": "keyUp", "value": value}, {"type": "keyUp", "value": KEYS["Shift"]}]}])
        else:
            self._keys([value])

    def type_text(self, text):
        self._keys(list(text))

    def click(self, x, y):
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def screenshot(self, clip=None):
        params = {"context": self.context}
        if clip:
            params["clip"] = dict(clip, type="box")
        return base64.b64decode(self.call("browsingContext.captureScreenshot", **params)["data"])

    def close(self):
        if self.socket:
            try:
                self.call("session.end", timeout=10)
            except BrowserError:
                pass
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        self.x.close()
        shutil.rmtree(self.profile, ignore_errors=True)


def _value(remote):
    """A BiDi remote value as Python's: primitives, arrays and plain objects."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "number":
        value = remote["value"]
        return value if not isinstance(value, str) else float(value.replace("Infinity", "inf"))
    if kind == "array":
        return [_value(v) for v in remote.get("value", [])]
    if kind == "object":
        return {k if isinstance(k, str) else _value(k): _value(v) for k, v in remote.get("value", [])}
    return remote.get("value")
