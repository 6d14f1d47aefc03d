# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

"""What a screen reader meets in the real game, read through AT-SPI.

Run inside a private session bus, with the game's X server and window manager
up (tests/screen_reader.sh does that). Starts the accessibility bus, then the
game given on the command line, whose first draw asks nothing and every later
one the first riddle of the player's bank (answer "1"). Presses 進入遊戲
through its action, plays one turn that asks nothing and one right reply with
the keys, and checks what the screen reader is told on the way. Prints what a
screen reader hears; exits 1 on a failed check, 77 when AT-SPI is missing.
"""

import os
import subprocess
import sys
import time
import warnings

# The bindings of AT-SPI 2.46 mark the action's name as deprecated without a
# replacement in that version.
warnings.simplefilter("ignore", DeprecationWarning)

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print("AT-SPI's Python bindings are missing (gir1.2-atspi-2.0, python3-gi)")
    sys.exit(77)

BOARD = "『Pelmora』開始囉~"
TITLE = "『Pelmora』歡迎~請先看完遊戲說明"
QUESTION = "問答中…"
RIGHT = "答對了"

failures = []
heard = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets AT-SPI's events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(test, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        try:
            found = test()
        except GLib.Error:
            found = None
        if found:
            return found
    return None


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from descendants(node.get_child_at_index(i), depth + 1)


def the_game():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == game.pid:
            return app
    return None


def named(name, role=None, showing=True):
    app = the_game()
    for node in descendants(app):
        if node.get_name() != name:
            continue
        if role is not None and node.get_role_name() != role:
            continue
        if showing and not node.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        return node
    return None


def has(node, state):
    return node.get_state_set().contains(state)


def spoken(node):
    return " ".join(
        part for part in (node.get_name(), node.get_role_name(), node.get_description()) if part
    )


def on_event(event):
    source = event.source
    if source is None:
        return
    try:
        if event.type.startswith("object:state-changed:focused") and event.detail1:
            heard.append("focus: " + spoken(source))
        elif (
            event.type.startswith("object:state-changed:showing")
            and source.get_role_name() == "notification"
        ):
            heard.append(("notification: " if event.detail1 else "notification gone: ")
                         + source.get_name())
        elif event.type.startswith("object:property-change:accessible-name"):
            heard.append("name changed: " + source.get_name())
    except GLib.Error:
        pass


def action_names(node):
    if "Action" not in node.get_interfaces():
        return []
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def key(name):
    subprocess.run(["xdotool", "key", name], check=False)


def type_text(text):
    subprocess.run(["xdotool", "type", text], check=False)


launcher = subprocess.Popen(
    ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
    stdout=subprocess.DEVNULL,
    stderr=subprocess.DEVNULL,
)
time.sleep(1)
Atspi.init()
listener = Atspi.EventListener.new(on_event)
for kind in (
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:property-change:accessible-name",
):
    listener.register(kind)

environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
game = subprocess.Popen([sys.argv[1]], env=environment)
try:
    check(wait_for(lambda: named(TITLE, "frame")) is not None, "the title screen is on the bus")
    enter = wait_for(lambda: named("進入遊戲"))
    check(enter is not None, "進入遊戲 is on the bus")
    if enter is None:
        raise SystemExit(1)
    check(enter.get_role_name() == "push button", "進入遊戲 is a button: " + enter.get_role_name())
    check(not has(enter, Atspi.StateType.FOCUSABLE), "進入遊戲 takes no focus")
    names = action_names(enter)
    check(names == ["Press"], "進入遊戲 has one action, Press: %s" % names)
    check(
        all(not Atspi.Action.get_key_binding(enter, i) for i in range(len(names))),
        "進入遊戲 has no access key",
    )
    leave = named("離開遊戲")
    check(leave is not None and action_names(leave) == ["Press"], "離開遊戲 has one action, Press")

    heard.append("-- 進入遊戲 pressed through its action")
    Atspi.Action.do_action(enter, 0)
    check(wait_for(lambda: named(BOARD, "frame")) is not None, "the action entered the board")
    one = wait_for(lambda: named("玩家一回答"))
    two = named("玩家二回答", showing=False)
    check(one is not None and two is not None, "the two answer buttons have different names")
    check(one is not None and wait_for(lambda: has(one, Atspi.StateType.FOCUSED)),
          "玩家一回答 has the focus")
    check(named("點此離開") is not None and not has(named("點此離開"), Atspi.StateType.FOCUSED),
          "點此離開 has not")

    heard.append("-- Enter on 玩家一回答: the draw asks nothing")
    key("Return")
    pump(1.5)
    check(named(QUESTION) is None, "a draw that asks nothing opens no question")
    check("notification: 這次沒有題目，仍然輪到玩家一答題" in heard, "the draw that asks nothing is told")

    heard.append("-- the keypad's Enter on 玩家一回答: a question")
    key("KP_Enter")
    check(wait_for(lambda: named(QUESTION)) is not None, "the keypad's Enter opened the question")
    pump(0.5)
    heard.append("-- 1 typed, Enter")
    type_text("1")
    key("Return")
    check(wait_for(lambda: named(RIGHT)) is not None, "a typed 1 is the right reply")
    pump(0.5)
    heard.append("-- Enter on the verdict")
    key("Return")
    check(
        wait_for(lambda: two is not None and has(two, Atspi.StateType.FOCUSED)) is not None,
        "玩家二回答 has the focus after the turn",
    )
    pump(1)
    check("notification: 玩家一，已爬升 1 格，共 9 格" in heard, "the climb is told")
    check("notification: 輪到玩家二答題" in heard, "the turn passing is told")
    check(not any("點此離開" in line for line in heard), "點此離開 never took the focus")
    check(
        not any(line.startswith("notification gone") for line in heard),
        "the news note never leaves the screen, so no news is said twice",
    )
finally:
    print("\nWhat the bus carried, in order:")
    for line in heard:
        print("  " + line)
    game.kill()
    game.wait()
    launcher.terminate()
    launcher.wait()

sys.exit(1 if failures else 0)
