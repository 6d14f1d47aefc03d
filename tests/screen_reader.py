# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

"""What a screen reader meets in the real game, read through AT-SPI, and what
Orca says of it.

Run inside a private session bus, with the game's X server and window manager
up and speech-dispatcher set up to log what it is given to say
(tests/screen_reader.sh does that; PELMORA_SPEECH_LOG names the log). Starts
the accessibility bus and Orca, then the game given on the command line, whose
first draw asks nothing and every later one the first riddle of the player's
bank (answer "1"). With the keys alone: Tab and Enter on 進入遊戲, a turn that
asks nothing, the keypad's Enter (which Orca keeps), a right reply, the leave
button's tease, Orca's title key, a race to player one's win, and 離開遊戲;
進入遊戲 once more through its action. Checks what the bus carries and what
Orca says, in order, and that it says nothing that did not happen, nor the
board's caption again each time a dialog of the board closes. Prints both;
exits 1 on a failed check, 77 when AT-SPI is missing.
"""

import html
import os
import re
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
WRONG = "答錯了"
WINNER = "勝利者"
TEASE = "別想那麼輕易就離開"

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
        elif event.type.startswith("object:text-selection-changed") and not has(
            source, Atspi.StateType.FOCUSED
        ):
            heard.append("text-selection: " + source.get_name())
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


SPEECH_LOG = os.environ.get("PELMORA_SPEECH_LOG", "")
MESSAGE = re.compile(r"Queueing message \|(.*?)\| with priority", re.S)


def said():
    """Every line Orca has given speech-dispatcher to say, in order, as text."""
    try:
        with open(SPEECH_LOG, encoding="utf-8", errors="replace") as log:
            text = log.read()
    except OSError:
        return []
    lines = []
    for message in MESSAGE.findall(text):
        line = html.unescape(re.sub(r"<[^>]*>", "", message))
        lines.append(" ".join(line.split()))
    return lines


def said_since(mark):
    return said()[mark:]


def wait_said(text, mark, seconds=10):
    """Waits until Orca has said a line holding the text since the mark."""
    return wait_for(lambda: any(text in line for line in said_since(mark)), seconds)


def in_order(lines, *texts):
    """Whether the lines hold each text, in that order (others between)."""
    at = 0
    for text in texts:
        while at < len(lines) and text not in lines[at]:
            at += 1
        if at == len(lines):
            return False
        at += 1
    return True


spoken_turns = []


def note_speech(what, mark):
    spoken_turns.append((what, said_since(mark)))


launcher = subprocess.Popen(
    ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
    stdout=subprocess.DEVNULL,
    stderr=subprocess.DEVNULL,
)
time.sleep(1)
orca = subprocess.Popen(["orca", "--replace"], stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
Atspi.init()
listener = Atspi.EventListener.new(on_event)
for kind in (
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:property-change:accessible-name",
    "object:text-selection-changed",
):
    listener.register(kind)

game = None
try:
    check(wait_for(lambda: any("Screen reader on" in line for line in said()), 30) is not None,
          "Orca speaks through speech-dispatcher")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([sys.argv[1]], env=environment)
    check(wait_for(lambda: named(TITLE, "frame")) is not None, "the title screen is on the bus")
    enter = wait_for(lambda: named("進入遊戲"))
    check(enter is not None, "進入遊戲 is on the bus")
    if enter is None:
        raise SystemExit(1)
    check(enter.get_role_name() == "push button", "進入遊戲 is a button: " + enter.get_role_name())
    check(has(enter, Atspi.StateType.FOCUSABLE), "進入遊戲 takes the focus")
    names = action_names(enter)
    check(names == ["Press"], "進入遊戲 has one action, Press: %s" % names)
    check(
        all(not Atspi.Action.get_key_binding(enter, i) for i in range(len(names))),
        "進入遊戲 has no access key",
    )
    leave = named("離開遊戲")
    check(leave is not None and action_names(leave) == ["Press"], "離開遊戲 has one action, Press")
    list1 = named("遊戲說明", "list")
    check(list1 is not None and wait_for(lambda: has(list1, Atspi.StateType.FOCUSED)),
          "the list has the focus on the title")
    pump(1)

    heard.append("-- Tab on the title")
    mark = len(said())
    key("Tab")
    check(wait_for(lambda: has(enter, Atspi.StateType.FOCUSED)) is not None,
          "Tab reaches 進入遊戲")
    check(wait_said("按 Enter 鍵或空白鍵進入遊戲", mark) is not None,
          "Orca says how to press 進入遊戲")
    check(in_order(said_since(mark), "進入遊戲 push button", "按 Enter 鍵或空白鍵進入遊戲"),
          "Orca says 進入遊戲 is a button, then how to press it")
    note_speech("Tab on the title", mark)

    heard.append("-- Enter on 進入遊戲")
    mark = len(said())
    key("Return")
    entered = wait_for(lambda: named(BOARD, "frame"), 5) is not None
    check(entered, "Enter on 進入遊戲 entered the board")
    if not entered:
        # The rest is still heard, on a board entered as a reader would.
        Atspi.Action.do_action(enter, 0)
        wait_for(lambda: named(BOARD, "frame"))
    one = wait_for(lambda: named("玩家一回答"))
    two = named("玩家二回答", showing=False)
    check(one is not None and two is not None, "the two answer buttons have different names")
    check(one is not None and wait_for(lambda: has(one, Atspi.StateType.FOCUSED)),
          "玩家一回答 has the focus")
    check(named("點此離開") is not None and not has(named("點此離開"), Atspi.StateType.FOCUSED),
          "點此離開 has not")
    wait_said("玩家一回答 push button", mark)
    note_speech("Enter on 進入遊戲", mark)
    check(in_order(said_since(mark), "notification 輪到玩家一答題，玩家一 0 格、玩家二 0 格",
                   "玩家一回答 push button"),
          "Orca says whose turn it is, then the button that takes it")

    heard.append("-- Enter on 玩家一回答: the draw asks nothing")
    mark = len(said())
    key("Return")
    check(wait_said("這次沒有題目，仍然輪到玩家一答題", mark) is not None,
          "Orca says that the draw asked nothing")
    check(named(QUESTION) is None, "a draw that asks nothing opens no question")
    check("notification: 這次沒有題目，仍然輪到玩家一答題" in heard, "the draw that asks nothing is told")
    pump(0.5)
    note_speech("Enter on 玩家一回答, a draw that asks nothing", mark)

    heard.append("-- the keypad's Enter on 玩家一回答: Orca's own key")
    mark = len(said())
    key("KP_Enter")
    pump(1.5)
    check(named(QUESTION) is None, "the keypad's Enter does not reach the game under Orca")
    check(any("玩家一回答" in line for line in said_since(mark)),
          "Orca answers the keypad's Enter by saying where the focus is")
    note_speech("the keypad's Enter on 玩家一回答", mark)

    heard.append("-- Space on 玩家一回答: a question")
    mark = len(said())
    key("space")
    check(wait_for(lambda: named(QUESTION)) is not None, "Space on 玩家一回答 opened the question")
    wait_said("請輸入答案代號", mark)
    pump(1)
    note_speech("Space on 玩家一回答, the question", mark)
    check(sum("請輸入答案代號" in line for line in said_since(mark)) == 1,
          "Orca says the reply box's default text once")
    check(in_order(said_since(mark), "問答中… dialog", "把18劈成兩半成多少呢", "請輸入答案代號"),
          "Orca says the question's caption, its text, then the reply box")
    check(not any(line.startswith("text-selection: ") for line in heard),
          "no selection is told before the reply box has the focus")

    heard.append("-- 1 typed, Enter")
    mark = len(said())
    type_text("1")
    key("Return")
    check(wait_for(lambda: named(RIGHT)) is not None, "a typed 1 is the right reply")
    wait_said("確定 push button", mark)
    pump(0.5)
    note_speech("1 typed, Enter: the verdict", mark)
    check(in_order(said_since(mark), "notification 玩家一，已爬升 1 格，共 9 格", "alert 答對了"),
          "Orca says the climb, then the verdict")

    heard.append("-- Enter on the verdict")
    mark = len(said())
    key("Return")
    check(
        wait_for(lambda: two is not None and has(two, Atspi.StateType.FOCUSED)) is not None,
        "玩家二回答 has the focus after the turn",
    )
    wait_said("玩家二回答 push button", mark)
    pump(1)
    note_speech("Enter on the verdict", mark)
    check("notification: 玩家一，已爬升 1 格，共 9 格" in heard, "the climb is told")
    check("notification: 輪到玩家二答題，玩家一 1 格、玩家二 0 格" in heard,
          "the turn passing is told with both heights")
    check(in_order(said_since(mark), "輪到玩家二答題，玩家一 1 格、玩家二 0 格", "玩家二回答 push button"),
          "Orca says the turn's news before the button that takes it")
    check(not any(BOARD in line for line in said_since(mark)),
          "Orca does not name the board again as the verdict closes")
    check(not any("點此離開" in line for line in heard), "點此離開 never took the focus")

    heard.append("-- Tab to 點此離開, Enter: the tease")
    mark = len(said())
    key("Tab")
    check(wait_for(lambda: has(named("點此離開"), Atspi.StateType.FOCUSED)) is not None,
          "Tab reaches 點此離開")
    key("Return")
    check(wait_for(lambda: named(TEASE)) is not None, "Enter on 點此離開 teases")
    wait_said("確定 push button", mark)
    pump(0.5)
    heard.append("-- Enter on the tease")
    key("Return")
    check(wait_for(lambda: has(two, Atspi.StateType.FOCUSED)) is not None,
          "after the tease the focus is back on 玩家二回答")
    wait_said("玩家二回答 push button", mark)
    pump(0.5)
    note_speech("Tab to 點此離開, Enter, Enter on the tease", mark)
    check(not any(BOARD in line for line in said_since(mark)),
          "Orca does not name the board again as the tease closes")

    heard.append("-- Orca+KP_Enter: the window's title, asked for")
    mark = len(said())
    key("Insert+KP_Enter")
    check(wait_said(BOARD, mark) is not None, "Orca still gives the board's caption when asked")
    note_speech("Orca+KP_Enter (Orca's title key) on the board", mark)

    # The race, player two always wrong, player one always right, until
    # player one's ninth right reply. Each key waits for Orca to have said
    # what the last one brought, as a listening player would: pressed
    # faster, Orca falls behind and drops what it has not said.
    def turn(button, reply, verdict):
        check(wait_for(lambda: has(button, Atspi.StateType.FOCUSED)) is not None,
              button.get_name() + " has the focus")
        mark = len(said())
        key("Return")
        if wait_for(lambda: named(QUESTION)) is None:
            check(False, "a question opened")
            raise SystemExit(1)
        wait_said("請輸入答案代號", mark)
        mark = len(said())
        type_text(reply)
        key("Return")
        if wait_for(lambda: named(verdict)) is None:
            check(False, verdict + " came")
            raise SystemExit(1)
        wait_said("確定 push button", mark)
        pump(0.3)

    def close_verdict(button):
        mark = len(said())
        key("Return")
        wait_said(button.get_name() + " push button", mark)

    heard.append("-- the race up to player one's last reply")
    race_mark = len(said())
    for rung in range(2, 9):
        turn(two, "9", WRONG)
        close_verdict(one)
        turn(one, "1", RIGHT)
        close_verdict(two)
    turn(two, "9", WRONG)
    close_verdict(one)
    check(wait_for(lambda: has(one, Atspi.StateType.FOCUSED)) is not None,
          "玩家一回答 has the focus for the last reply")
    pump(1)
    check(not any(BOARD in line for line in said_since(race_mark)),
          "Orca never names the board again through the race")

    heard.append("-- player one's winning reply")
    mark = len(said())
    heard_before_win = len(heard)
    turn(one, "1", RIGHT)
    closed = len(said())
    key("Return")
    check(wait_for(lambda: named(WINNER)) is not None, "the winner is announced")
    wait_said("確定 push button", closed)
    pump(0.5)
    note_speech("player one's winning reply: 1 typed, Enter, Enter on the verdict", mark)
    win = said_since(mark)
    check(in_order(win, "notification 玩家一，已爬升 9 格，共 9 格", "alert 答對了",
                   "notification 玩家一到達頂端，獲勝", "alert 勝利者", "玩家一"),
          "Orca says the climb, the verdict, the winner's news and the winner")
    check(not any("輪到" in line for line in win), "Orca says no turn after the winning reply")
    check(not any("輪到" in line for line in heard[heard_before_win:]),
          "the bus carries no turn after the winning reply")

    heard.append("-- Enter on the winner")
    mark = len(said())
    key("Return")
    check(wait_for(lambda: named(TITLE, "frame")) is not None, "the title is back")
    check(wait_for(lambda: has(named("遊戲說明", "list"), Atspi.StateType.FOCUSED)) is not None,
          "the list has the focus on the title again")
    pump(1)
    note_speech("Enter on the winner", mark)

    heard.append("-- 進入遊戲 pressed through its action")
    mark = len(said())
    Atspi.Action.do_action(named("進入遊戲"), 0)
    check(wait_for(lambda: named(BOARD, "frame")) is not None, "the action entered the board")
    check(wait_for(lambda: has(two, Atspi.StateType.FOCUSED)) is not None,
          "玩家二回答 has the focus: the race goes on")
    wait_said("玩家二回答 push button", mark)
    note_speech("進入遊戲 pressed through its action", mark)
    check(in_order(said_since(mark), "notification 輪到玩家二答題，玩家一 9 格、玩家二 0 格",
                   "玩家二回答 push button"),
          "Orca says whose turn it is on the board entered again")
    check(not any("獲勝" in line for line in said_since(mark)),
          "Orca does not say the win of before on the board entered again")

    heard.append("-- back to the title, Tab, Tab, Enter on 離開遊戲")
    # Player two answers; player one, on the goal, answers wrong and wins
    # again, and the title comes back.
    turn(two, "9", WRONG)
    close_verdict(one)
    turn(one, "9", WRONG)
    key("Return")
    check(wait_for(lambda: named(WINNER)) is not None, "a wrong reply on the goal wins again")
    key("Return")
    check(wait_for(lambda: named(TITLE, "frame")) is not None, "the title is back once more")
    pump(0.5)
    key("Tab")
    key("Tab")
    check(wait_for(lambda: has(named("離開遊戲"), Atspi.StateType.FOCUSED)) is not None,
          "Tab, Tab reaches 離開遊戲")
    key("Return")
    try:
        game.wait(10)
    except subprocess.TimeoutExpired:
        pass
    check(game.poll() == 0, "Enter on 離開遊戲 ends the game")
    check(
        not any(line.startswith("notification gone") for line in heard[:heard_before_win]),
        "the news note never leaves the screen while the board is up, so no news is said twice",
    )
finally:
    print("\nWhat the bus carried, in order:")
    for line in heard:
        print("  " + line)
    print("\nWhat Orca said:")
    for what, lines in spoken_turns:
        print("  -- " + what)
        for line in lines:
            print("     " + line)
    if game is not None and game.poll() is None:
        game.kill()
        game.wait()
    orca.terminate()
    try:
        orca.wait(10)
    except subprocess.TimeoutExpired:
        orca.kill()
        orca.wait()
    launcher.terminate()
    launcher.wait()

sys.exit(1 if failures else 0)
