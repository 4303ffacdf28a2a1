#!/usr/bin/env python3
"""Tells how each character of a screen row is drawn, from tmux's capture with its attributes.

  tmux capture-pane -p -e | terminal_looks.py PATTERN
Takes the first row whose text matches PATTERN (a Python regular expression)
and prints one line per character
that is neither a space nor a box side: the character, its foreground colour
(30 to 37, or - for the default), then r when in reverse video and d when dim,
each or -. "0 31 - -" is a red 0; "1 32 r -" a green 1 in reverse video.
Exits 1 when no row matches.
"""

import re
import sys

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def looks(line):
    colour, reverse, dim = "-", False, False
    at = 0
    cells = []
    while at < len(line):
        escape = SGR.match(line, at)
        if escape:
            codes = [int(code) if code else 0 for code in escape.group(1).split(";")]
            for code in codes:
                if code == 0:
                    colour, reverse, dim = "-", False, False
                elif code == 2:
                    dim = True
                elif code == 7:
                    reverse = True
                elif code == 22:
                    dim = False
                elif code == 27:
                    reverse = False
                elif 30 <= code <= 37:
                    colour = str(code)
                elif code == 39:
                    colour = "-"
            at = escape.end()
            continue
        cells.append((line[at], colour, "r" if reverse else "-", "d" if dim else "-"))
        at += 1
    return cells


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    for line in sys.stdin.read().split("\n"):
        if re.search(argv[1], SGR.sub("", line)):
            for character, colour, reverse, dim in looks(line):
                if not character.isspace() and character != "│":
                    print(character, colour, reverse, dim)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
