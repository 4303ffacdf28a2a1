"""Drives the real bexaro window the way a screen reader sees it, over AT-SPI.

Run by atspi_e2e.sh inside a private D-Bus session with a private X server:
    atspi_check.py path/to/bexaro
It starts the program itself, so that the event listeners are registered
before the program asks which events anyone wants, and ends it on every way out.
Exits 0 when every check passes, 1 with a line on what failed otherwise.
"""

import os
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "Bexaro"
KEY_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX}
WORD_SIZES = ["64-bit word", "32-bit word", "16-bit word", "8-bit word"]
# The help the page's markup gives; a flag's description opens with its state.
HELP = {
    "Carry flag": "Carry (C): the carry or borrow out of the word, or the last bit shifted or rotated out",
    "Overflow flag": "Overflow (V): the exact result does not fit the word in the current signedness",
    "Hexadecimal": "Show and type numbers in hexadecimal",
    "Shift right": "Logical shift right: zeros come in at the top, and C takes the last bit shifted out",
}
ENTRY_HELP = "Type a whole calculation, such as ~mask & flags or popcount(0xF0F0), and press Enter"
ENTRY_REFUSED = "Not entered: expected ')'"
# The display announces at most its last ANNOUNCED characters; an entry longer than that shows it.
ANNOUNCED = 256
LONG_ENTRY = 300


class Failure(Exception):
    pass


def pump():
    """Lets pending D-Bus messages, events among them, reach the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def poll(what, check, seconds=10.0):
    """Calls check until it returns something true, pumping events meanwhile."""
    deadline = time.monotonic() + seconds
    last_error = None
    while True:
        pump()
        try:
            result = check()
            if result:
                return result
        except Exception as error:  # A node can vanish or not be ready while the window changes.
            last_error = error
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}" + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(0.05)


class Events:
    """Records the events of the kinds given, from the moment of creation."""

    def __init__(self, *kinds):
        self.seen = []
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self._record, kind)

    def _record(self, event):
        try:
            source = event.source.name
        except Exception:
            source = None
        self.seen.append((event.type, source, event.detail1, event.any_data))

    def clear(self):
        pump()
        self.seen.clear()


def fresh(node):
    """The node with nothing cached, so states and names are read anew."""
    node.clear_cache()
    return node


def walk(node):
    """Every node under node that is showing, node first."""
    yield node
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from walk(child)


def find(app, name, roles=None):
    for node in walk(app):
        if node.name == name and (roles is None or node.getRole() in roles):
            return node
    return None


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP_NAME and app.childCount > 0:
            return app
    return None


def press(app, name, times=1):
    key = poll(f"a key named '{name}'", lambda: find(app, name, KEY_ROLES))
    action = key.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names and "Toggle" not in names:
        raise Failure(f"'{name}' offers no press action, only {names}")
    index = names.index("Press") if "Press" in names else names.index("Toggle")
    for _ in range(times):
        if not action.doAction(index):
            raise Failure(f"'{name}' refused its press action")


def display_text(app):
    display = find(app, "Display")
    if display is None:
        return None
    text = display.queryText()
    return text.getText(0, -1)


def expect_display(app, want, step):
    try:
        poll(f"the display to read '{want}'", lambda: display_text(app) == want)
    except Failure:
        raise Failure(f"after {step} the display's text is {display_text(app)!r}, not {want!r}")
    shown = want if len(want) <= 40 else f"{want[:8]}...{want[-8:]} ({len(want)} characters)"
    print(f"ok: {step} -> display text {shown!r}")


def is_checked(node):
    return fresh(node).getState().contains(pyatspi.STATE_CHECKED)


def check_keys_named(app, page):
    keys = [node for node in walk(app) if node.getRole() in KEY_ROLES]
    if len(keys) < 16:
        raise Failure(f"only {len(keys)} keys reachable on the {page} page")
    unnamed = [f"{node.getRoleName()} {i}" for i, node in enumerate(keys) if not node.name.strip()]
    if unnamed:
        raise Failure(f"keys without a name on the {page} page: {unnamed}")
    print(f"ok: all {len(keys)} keys on the {page} page have names")
    return {node.name: node for node in keys}


def can_be_checked(node):
    """Whether a screen reader would say the node is checked or not: Qt's bridge
    tells that by the role, some versions by the checkable state too."""
    return (node.getRole() in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON)
            or fresh(node).getState().contains(pyatspi.STATE_CHECKABLE))


def readable_toggle(keys, name):
    node = keys.get(name)
    if node is None:
        raise Failure(f"no key named '{name}'")
    if not can_be_checked(node):
        raise Failure(f"'{name}' is a {node.getRoleName()} that does not say whether it is checked")
    return node


def check_expression_entry(app, events):
    """The entry describes itself by its help; a refused expression's note is heard, as the display is."""
    entry = poll("the expression entry", lambda: find(app, "Expression entry", {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT}))
    if entry.description != ENTRY_HELP:
        raise Failure(f"the expression entry describes itself as {entry.description!r}, not by its help")
    print("ok: the expression entry describes itself by its help")
    if shutil.which("xdotool") is None:
        print("skipped: typing into the expression entry (xdotool is not installed)")
        return
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{APP_NAME}$"],
                            capture_output=True, text=True).stdout.split()
    if not window:
        raise Failure("xdotool found no window titled Bexaro")
    events.clear()
    # As a person types: Ctrl+E moves into the entry, Return submits.
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+e"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "20", "(1 + 2"], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True)
    note = poll("the entry's note", lambda: next(
        (n for n in walk(app) if n.name == "Expression entry" and n.getRole() not in {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT}
         and n.queryText().getText(0, -1) == ENTRY_REFUSED), None))
    poll("a text-changed event from the entry's note",
         lambda: any(kind.startswith("object:text-changed:insert") and source == note.name and data == ENTRY_REFUSED
                     for kind, source, _, data in events.seen))
    print(f"ok: a refused expression's note reads {ENTRY_REFUSED!r} and is announced")


def run(app_path):
    # Listeners first: the program asks the registry which events are wanted as it starts.
    events = Events("object:text-changed:insert", "object:state-changed:checked")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([app_path, "--ui", "window"], env=env, stdout=subprocess.DEVNULL,
                               stderr=open(os.environ.get("ATSPI_APP_ERR", os.devnull), "w"))
    # The wrapper ends whatever is listed here should this helper be stopped midway.
    pids = os.environ.get("ATSPI_PIDS")
    if pids:
        with open(pids, "w") as listed:
            listed.write(f"{os.getpid()}\n{program.pid}\n")
    try:
        app = poll("the program on the accessibility bus", find_app, 30)
        print(f"ok: '{APP_NAME}' is on the accessibility bus")
        frame = poll("a window titled Bexaro", lambda: next((w for w in app if w.name == APP_NAME), None))
        if frame.getRole() != pyatspi.ROLE_FRAME:
            raise Failure(f"the window is a {frame.getRoleName()}, not a frame")

        check_keys_named(app, "basic")
        poll("the display", lambda: find(app, "Display"))
        expect_display(app, "0", "start")

        events.clear()
        for name, shown in [("Digit 1", "1"), ("Digit 2", "12"), ("Add", None), ("Digit 3", "3")]:
            press(app, name)
            if shown is not None:
                expect_display(app, shown, f"pressing '{name}'")
        events.clear()
        press(app, "Equals")
        expect_display(app, "15", "pressing 'Equals'")
        poll("a text-changed event from the display with '15'",
             lambda: any(kind.startswith("object:text-changed:insert") and source == "Display" and data == "15"
                         for kind, source, _, data in events.seen))
        print("ok: the display announced '15' with a text-changed event")

        # A long entry reads whole, but is announced by its end alone.
        events.clear()
        press(app, "Digit 1", LONG_ENTRY - 1)
        press(app, "Digit 7")
        long_entry = "1" * (LONG_ENTRY - 1) + "7"
        expect_display(app, long_entry, f"pressing {LONG_ENTRY} digits")
        announced = poll("the long entry's announcement",
                         lambda: [data for kind, source, _, data in events.seen
                                  if kind.startswith("object:text-changed:insert") and source == "Display"
                                  and data.endswith("17")])
        if announced[-1] != long_entry[-ANNOUNCED:]:
            raise Failure(f"the long entry was announced as {len(announced[-1])} characters, "
                          f"not as its last {ANNOUNCED}")
        print(f"ok: a {LONG_ENTRY}-digit entry reads whole and is announced by its last {ANNOUNCED}")
        press(app, "Clear")

        # The programmer page, through the View menu as a screen reader user would open it.
        item = poll("the View menu's item for the programmer page",
                    lambda: pyatspi.findDescendant(app, lambda n: n.name == "Page 2: programmer"
                                                   and n.getRole() == pyatspi.ROLE_MENU_ITEM))
        item.queryAction().doAction(0)
        poll("the programmer page's Bit 0", lambda: find(app, "Bit 0", KEY_ROLES))
        keys = check_keys_named(app, "programmer")
        for name in ["Bit 0", "Bit 31", "Hexadecimal", "Decimal", "Octal", "Binary"]:
            if name not in keys:
                raise Failure(f"no key named '{name}' on the programmer page")
        print("ok: the bit keys and the radix rows are there")

        sizes = [readable_toggle(keys, name) for name in WORD_SIZES]
        signs = [readable_toggle(keys, name) for name in ["Signed", "Unsigned"]]
        if sum(is_checked(node) for node in sizes) != 1:
            raise Failure("not exactly one word size reads as checked")
        if sum(is_checked(node) for node in signs) != 1:
            raise Failure("not exactly one of signed and unsigned reads as checked")
        carry = poll("the carry flag", lambda: find(app, "Carry flag"))
        overflow = poll("the overflow flag", lambda: find(app, "Overflow flag"))
        for flag in (carry, overflow):
            if not can_be_checked(flag) or is_checked(flag):
                raise Failure(f"'{flag.name}' does not read as an unchecked state")
            if flag.description != f"off. {HELP[flag.name]}":
                raise Failure(f"'{flag.name}' describes itself as {flag.description!r}, not as off with its help")
        print("ok: the word size, signedness and flags read as checked or not")
        for name in ["Hexadecimal", "Shift right"]:
            if keys[name].description != HELP[name]:
                raise Failure(f"'{name}' describes itself as {keys[name].description!r}, not by its help")
        print("ok: keys and flags describe themselves by their help")

        events.clear()
        for name in ["8-bit word", "Hexadecimal", "Digit 8", "Digit 1", "Shift right", "Digit 1", "Equals"]:
            press(app, name)
        expect_display(app, "40", "8-bit hexadecimal 81 shifted right by 1")
        poll("'8-bit word' to read as checked", lambda: is_checked(keys["8-bit word"]))
        poll("the other word sizes to read as unchecked",
             lambda: not any(is_checked(keys[name]) for name in WORD_SIZES[:3]))
        poll("the carry flag to read as checked", lambda: is_checked(carry))
        if is_checked(overflow):
            raise Failure("the overflow flag reads as checked")
        if fresh(carry).description != f"on. {HELP['Carry flag']}":
            raise Failure(f"the carry flag describes itself as {carry.description!r}, not as on with its help")
        poll("a checked-state event from the carry flag",
             lambda: any(kind.startswith("object:state-changed:checked") and source == "Carry flag" and detail == 1
                         for kind, source, detail, _ in events.seen))
        if not is_checked(keys["Bit 6"]) or is_checked(keys["Bit 0"]):
            raise Failure("the bit keys do not read 0x40 as checked bits")
        for name, want in [("Hexadecimal", "40"), ("Bit 6", "1"), ("Bit 0", "0")]:
            text = keys[name].queryText().getText(0, -1)
            if text != want:
                raise Failure(f"'{name}' reads as {text!r}, not {want!r}")
        print("ok: 8-bit word, carry flag and bit 6 read as checked, with events; the hexadecimal row reads 40")
        check_expression_entry(app, events)
    finally:
        stop(program)


def stop(program):
    """Ends the program under test and checks that it ended well (or by the signal sent)."""
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
    if program.returncode not in (0, -15):
        raise Failure(f"the program ended with {program.returncode}")


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_check.py path/to/bexaro", file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Failure as failure:
        print(f"atspi_e2e: FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
