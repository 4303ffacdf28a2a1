#!/usr/bin/env python3
"""Checks a terminal screen as tmux captured it (capture-pane -p), in cells.

tmux writes a double-width character once and no filler after it, so a line's
characters are not its cells: each is measured here with the C library's
wcwidth, as the program and tmux measure them.

  terminal_screen_check.py layout WIDTH < screen
      No row wider than WIDTH cells, no replacement character (a cut or
      broken UTF-8 sequence), and every box closed in line: each corner has
      its partner straight across and straight below, and the sides between
      them are whole.
  terminal_screen_check.py words < screen -- WORD...
      Each word shows whole, or cut: a start of it followed by "…".
  terminal_screen_check.py cells TEXT
      Prints the cells TEXT takes.
  terminal_screen_check.py column TEXT < screen
      Prints the cell at which TEXT first starts on the screen, or -1.
Prints what is wrong, one line each, and exits 1 if anything is.
"""

import ctypes
import locale
import sys

locale.setlocale(locale.LC_CTYPE, "C.UTF-8")
_libc = ctypes.CDLL("libc.so.6")
_libc.wcwidth.argtypes = [ctypes.c_wchar]

ELLIPSIS = "\u2026"
REPLACEMENT = "\ufffd"


def width(character):
    return max(_libc.wcwidth(character), 0)


def cells(text):
    return sum(width(c) for c in text)


def grid(line):
    """The row as a list of cells: a double-width character, then None for the cell it covers."""
    row = []
    for character in line:
        row.append(character)
        row.extend([None] * (width(character) - 1))
    return row


def check_boxes(rows):
    problems = []

    def at(r, c):
        return rows[r][c] if 0 <= r < len(rows) and 0 <= c < len(rows[r]) else " "

    for top, row in enumerate(rows):
        for left, character in enumerate(row):
            if character != "┌":
                continue
            right = left + 1
            while at(top, right) == "─":
                right += 1
            if at(top, right) != "┐":
                problems.append(f"row {top + 1}: the box at cell {left} has no top right corner in line "
                                f"(cell {right} holds {at(top, right)!r})")
                continue
            bottom = top + 1
            while at(bottom, left) == "│" and at(bottom, right) == "│":
                bottom += 1
            if at(bottom, left) != "└" or at(bottom, right) != "┘":
                problems.append(f"row {top + 1}: the box at cells {left}-{right} is not closed below: row "
                                f"{bottom + 1} holds {at(bottom, left)!r} and {at(bottom, right)!r} there")
                continue
            if any(at(bottom, c) != "─" for c in range(left + 1, right)):
                problems.append(f"row {bottom + 1}: the bottom of the box at cells {left}-{right} is broken")
    return problems


def layout(screen, columns):
    problems = []
    for number, line in enumerate(screen, start=1):
        if cells(line) > columns:
            problems.append(f"row {number} takes {cells(line)} cells, more than {columns}: {line!r}")
        if REPLACEMENT in line:
            problems.append(f"row {number} shows a broken character: {line!r}")
    return problems + check_boxes([grid(line) for line in screen])


def shows(screen, word):
    text = "\n".join(screen)
    if word in text:
        return True
    return any(word[:end] + ELLIPSIS in text for end in range(len(word) - 1, 0, -1))


def main(argv):
    screen = []
    if argv[1] != "cells":
        screen = sys.stdin.read().split("\n")
        while screen and screen[-1] == "":
            screen.pop()
    if argv[1] == "cells":
        print(cells(argv[2]))
        return 0
    if argv[1] == "column":
        for line in screen:
            if argv[2] in line:
                print(cells(line[: line.index(argv[2])]))
                return 0
        print(-1)
        return 0
    if argv[1] == "layout":
        problems = layout(screen, int(argv[2]))
    elif argv[1] == "words":
        problems = [f"{word!r} shows neither whole nor cut with …" for word in argv[3:] if not shows(screen, word)]
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
