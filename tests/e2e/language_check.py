"""The window in another language, read over AT-SPI as a screen reader reads it.

Run by language_e2e.sh inside a private D-Bus session with a private X server:
    language_check.py path/to/bexaro LANGUAGE LOCALE MENU KEY DIRECTION SCREENSHOT
It starts the program under LANGUAGE and LOCALE on the programmer page, and
checks that the menu bar's second menu is called MENU and that the key
AutomationProperties.Name="Add" is called KEY (both the catalogue's words),
that the menu bar runs in DIRECTION (ltr or rtl: File at the left or the
right) while the bit grid keeps bit 63 at the left in every language, and
takes a screenshot of the window into SCREENSHOT (when ImageMagick is here).
With QT-CLOSE, the About box's Close button must be called so: Qt's own
translation, which the window loads for the catalogue's language.
"""

import gettext
import os
import shutil
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_check import APP_NAME, KEY_ROLES, Failure, find, find_app, poll, stop, walk  # noqa: E402


def left_edge(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x


def catalogue(app_path, language):
    """The build's catalogue of the language under test, to name what the window shows."""
    locale_dir = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(app_path))), "locale")
    return gettext.translation("bexaro", locale_dir, languages=[language], fallback=True)


def about_item_name(app_path, language):
    """The Help menu's About item as the catalogue calls it."""
    return catalogue(app_path, language).gettext("&About Bexaro").replace("&", "")


def check_qt_words(app, help_menu, close, app_path, language):
    """Qt's own words come from Qt's translations: the About box's Close button."""
    def act(node, *names):
        action = node.queryAction()
        offered = [action.getName(i) for i in range(action.nActions)]
        for name in names:
            if name in offered:
                return action.doAction(offered.index(name))
        raise Failure(f"{node.name!r} offers none of {names}, only {offered}")

    act(help_menu, "ShowMenu", "Press")
    about_name = about_item_name(app_path, language)
    about = poll("the About item", lambda: next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_MENU_ITEM
                                                  and n.name == about_name), None))
    act(about, "Press", "Toggle", "click")
    button = poll(f"a button named {close!r}",
                  lambda: next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == close),
                               None))
    act(button, "Press", "click")
    print(f"ok: Qt's own words: the About box closes with {close!r}")


def run(app_path, language, locale, menu, key, direction, screenshot, qt_close=""):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANGUAGE=language, LC_ALL=locale, LANG=locale)
    program = subprocess.Popen([app_path, "--ui", "window", "--page", "programmer", "--fresh"], env=env,
                               stdout=subprocess.DEVNULL,
                               stderr=open(os.environ.get("ATSPI_APP_ERR", os.devnull), "a"))
    pids = os.environ.get("ATSPI_PIDS")
    if pids:
        with open(pids, "w") as listed:
            listed.write(f"{os.getpid()}\n{program.pid}\n")
    try:
        app = poll("the program on the accessibility bus", find_app, 30)
        bar = poll("the menu bar", lambda: next((n for n in walk(app) if n.getRole() == pyatspi.ROLE_MENU_BAR), None))
        menus = poll("the menus", lambda: [m for m in bar if m is not None] if bar.childCount >= 4 else None)
        names = [m.name for m in menus]
        if names[1] != menu:
            raise Failure(f"under {language} the menus are {names}, the second not {menu!r}")
        print(f"ok: {language}: the second menu is {menu!r}")
        if find(app, key, KEY_ROLES) is None:
            raise Failure(f"under {language} no key is named {key!r}")
        if find(app, "Add", KEY_ROLES) is not None and key != "Add":
            raise Failure(f"under {language} a key is still named 'Add'")
        print(f"ok: {language}: the key that adds is named {key!r}")

        first, last = left_edge(menus[0]), left_edge(menus[-1])
        mirrored = first > last
        if mirrored != (direction == "rtl"):
            raise Failure(f"under {language} the first menu is at x={first} and the last at x={last}: "
                          f"the menu bar does not run {direction}")
        print(f"ok: {language}: the menu bar runs {direction}")
        bit = catalogue(app_path, language).pgettext("page", "Bit %1")
        high = poll("bit 63", lambda: find(app, bit.replace("%1", "63"), KEY_ROLES))
        low = poll("bit 0", lambda: find(app, bit.replace("%1", "0"), KEY_ROLES))
        if not left_edge(high) < left_edge(low):
            raise Failure(f"under {language} bit 63 is not left of bit 0: the bit grid was mirrored")
        print(f"ok: {language}: the bit grid keeps bit 63 at the left")

        if qt_close:
            check_qt_words(app, menus[-1], qt_close, app_path, language)

        if shutil.which("import") and shutil.which("xdotool"):
            window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{APP_NAME}$"],
                                    capture_output=True, text=True).stdout.split()
            if not window:
                raise Failure("xdotool found no window titled Bexaro")
            time.sleep(0.5)  # the last paint
            subprocess.run(["import", "-window", window[0], screenshot], check=True)
            print(f"screenshot: {screenshot}")
    finally:
        stop(program)


def main():
    if len(sys.argv) not in (8, 9):
        print("usage: language_check.py path/to/bexaro LANGUAGE LOCALE MENU KEY ltr|rtl SCREENSHOT [QT-CLOSE]",
              file=sys.stderr)
        return 2
    try:
        run(*sys.argv[1:])
    except Failure as failure:
        print(f"language_e2e: FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
