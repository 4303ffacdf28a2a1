"""Drives the float page of the real bexaro window the way a screen reader sees it, over AT-SPI.

Run by atspi_e2e.sh inside a private D-Bus session with a private X server:
    float_atspi_check.py path/to/bexaro
The float page is opened from the View menu, its keys pressed by name, and what
a screen reader reads is checked: the display and its announcements, the rows
of the exact value, the hex float and the bits, the fields, the five flags with
their states and help, the bit keys' states, and whether a bit key tells its
field (sign, exponent or fraction). Exits 0 when every check passes, 1 with a
line on what failed otherwise.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_check import (Events, Failure, KEY_ROLES, check_keys_named, expect_display, find_app, fresh,
                         is_checked, poll, press, readable_toggle, stop, walk)

# The help the page's markup gives each flag; a flag's description opens with its state.
FLAGS = {
    "Invalid flag": "Invalid (NV): the operation had no meaningful result, such as 0 / 0 or the square root of a "
                    "negative number, or read a signaling NaN",
    "Divide by zero flag": "Divide by zero (DZ): a finite number divided by zero gave an infinity",
    "Overflow flag": "Overflow (OF): the rounded result is beyond the greatest finite value",
    "Underflow flag": "Underflow (UF): the result is tiny, below the smallest normal number, and inexact",
    "Inexact flag": "Inexact (NX): the result was rounded",
}
# f64 0.1 + 0.2: what each row and field reads, by the name a screen reader gives it.
ROWS = {
    "Exact value": "0.3000000000000000444089209850062616169452667236328125",
    "Hex float": "0x1.3333333333334p-2",
    # The page's text, not the drawing spaced out in fours.
    "Bits in hexadecimal": "3FD3333333333334",
    "Sign bit": "0",
    "Exponent field": "1021",
    "Unbiased exponent": "-2",
    "Fraction field": "3333333333334",
    "Class": "normal",
}
# Words a bit key would say to tell its field.
FIELDS = {"Bit 31": "sign", "Bit 30": "exponent", "Bit 0": "fraction"}


def value_text(app, name):
    """The text of the value a screen reader finds by this name. The word beside
    a value may have the same name ("Hex float", "Class"), but it reads as itself."""
    texts = [node.queryText().getText(0, -1) for node in walk(app)
             if node.name == name and node.getRole() == pyatspi.ROLE_LABEL]
    values = [text for text in texts if text != name]
    return values[0] if len(values) == 1 else None


def expect_rows(app, rows, step):
    for name, want in rows.items():
        try:
            poll(f"'{name}' to read '{want}'", lambda: value_text(app, name) == want)
        except Failure:
            raise Failure(f"after {step} '{name}' reads {value_text(app, name)!r}, not {want!r}")
    print(f"ok: {step} -> " + ", ".join(f"{name} {want!r}" for name, want in rows.items()))


def expect_flags(flags, lit, step):
    for name, node in flags.items():
        want = name in lit
        try:
            poll(f"'{name}' to read as {'on' if want else 'off'}", lambda: is_checked(node) == want)
        except Failure:
            raise Failure(f"after {step} '{name}' reads as {'off' if want else 'on'}")
        description = fresh(node).description
        if description != f"{'on' if want else 'off'}. {FLAGS[name]}":
            raise Failure(f"after {step} '{name}' describes itself as {description!r}")
    print(f"ok: {step} -> flags on: {sorted(lit) or 'none'}")


def heard(node):
    """All a screen reader says of a key: its name, its description and its attributes."""
    node = fresh(node)
    return " ".join([node.name, node.description, *node.getAttributes()]).lower()


def check_fields_heard(keys):
    said = {name: heard(keys[name]) for name in FIELDS}
    for name, field in FIELDS.items():
        if field not in said[name]:
            raise Failure(f"'{name}' is heard as {said[name]!r}, without its field '{field}'")
    print("ok: each bit key tells its field")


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
        print("ok: 'Bexaro' is on the accessibility bus")
        item = poll("the View menu's item for the float page",
                    lambda: pyatspi.findDescendant(app, lambda n: n.name == "Page 3: float"
                                                   and n.getRole() == pyatspi.ROLE_MENU_ITEM))
        item.queryAction().doAction(0)
        poll("the float page's Bit 0", lambda: next((n for n in walk(app) if n.name == "Bit 0"
                                                      and n.getRole() in KEY_ROLES), None))
        keys = check_keys_named(app, "float")
        expect_display(app, "0", "View → Page 3: float")
        flags = {}
        for name in FLAGS:
            flags[name] = poll(f"the {name}", lambda: next((n for n in walk(app) if n.name == name), None))
            readable_toggle(flags, name)
        expect_flags(flags, set(), "the start")
        check_fields_heard(keys)

        double = readable_toggle(keys, "Double precision")
        single = readable_toggle(keys, "Single precision")
        if not is_checked(single) or is_checked(double):
            raise Failure("single precision does not read as the format in use")
        events.clear()
        for name in ["Double precision", "Digit 0", "Decimal point", "Digit 1", "Add", "Digit 0", "Decimal point",
                     "Digit 2", "Equals"]:
            press(app, name)
        expect_display(app, "0.30000000000000004", "f64 0 . 1 + 0 . 2 =")
        poll("a text-changed event from the display with 0.30000000000000004",
             lambda: any(kind.startswith("object:text-changed:insert") and source == "Display"
                         and data == "0.30000000000000004" for kind, source, _, data in events.seen))
        print("ok: the display announced 0.30000000000000004")
        poll("double precision to read as checked", lambda: is_checked(double) and not is_checked(single))
        expect_rows(app, ROWS, "f64 0 . 1 + 0 . 2 =")
        expect_flags(flags, {"Inexact flag"}, "f64 0 . 1 + 0 . 2 =")
        poll("a checked-state event from the inexact flag",
             lambda: any(kind.startswith("object:state-changed:checked") and source == "Inexact flag"
                         and detail == 1 for kind, source, detail, _ in events.seen))
        for name, set_ in [("Bit 63", False), ("Bit 62", False), ("Bit 61", True), ("Bit 0", False)]:
            text = keys[name].queryText().getText(0, -1)
            if is_checked(keys[name]) != set_ or text != ("1" if set_ else "0"):
                raise Failure(f"'{name}' reads as {text!r}, checked {is_checked(keys[name])}, for 3FD3333333333334")
        print("ok: the bit keys read 3FD3333333333334 as checked bits")

        press(app, "Bit 63")
        expect_display(app, "-0.30000000000000004", "pressing 'Bit 63'")
        expect_rows(app, {"Sign bit": "1", "Bits in hexadecimal": "BFD3333333333334"}, "pressing 'Bit 63'")
        # A bit is set exactly: the flags go out.
        expect_flags(flags, set(), "pressing 'Bit 63'")

        events.clear()
        for name in ["Clear", "Digit 1", "Divide", "Digit 0", "Equals"]:
            press(app, name)
        expect_display(app, "inf", "1 / 0 =")
        expect_rows(app, {"Exact value": "inf", "Hex float": "inf", "Class": "infinity",
                          "Unbiased exponent": "–"}, "1 / 0 =")
        expect_flags(flags, {"Divide by zero flag"}, "1 / 0 =")
        poll("a checked-state event from the divide by zero flag",
             lambda: any(kind.startswith("object:state-changed:checked") and source == "Divide by zero flag"
                         and detail == 1 for kind, source, detail, _ in events.seen))

        # Above the width, the bit keys are unavailable, and say so.
        press(app, "Single precision")
        poll("'Bit 40' to read as unavailable",
             lambda: not fresh(keys["Bit 40"]).getState().contains(pyatspi.STATE_SENSITIVE))
        if not fresh(keys["Bit 31"]).getState().contains(pyatspi.STATE_SENSITIVE):
            raise Failure("'Bit 31' reads as unavailable in single precision")
        print("ok: single precision: 'Bit 40' reads as unavailable, 'Bit 31' as available")
    finally:
        stop(program)


def main():
    if len(sys.argv) != 2:
        print("usage: float_atspi_check.py path/to/bexaro", file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Failure as failure:
        print(f"atspi_e2e: FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
