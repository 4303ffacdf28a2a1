#!/usr/bin/env python3
"""Finds the keys a window draws tinted by an accent, in a screenshot, as a person sees them.

  convert shot.png ppm:- | accented_keys.py
Prints one line a key: the number of its row (0 for the top row of accented
keys), its accent (red, green or blue), then the x, y, width and height of its
face in pixels; rows from the top, and keys from the left.

A key with an accent has a light face tinted towards its hue; a lit key (a
checked one) is drawn in the palette's highlight colour, far darker, and is
not an accented key here, nor is anything grey. Only the plain P6 form of a
portable pixmap with 8-bit samples is read, which is what convert writes.
"""

import sys

# A tinted face is light: each of its samples is at least this.
LIGHTEST_SHADE = 150
# How far a face's hue leads the other two samples, for each accent.
LEADS = {"red": 8, "green": 8, "blue": 8}
# A key's face is larger than this in pixels; captions and edges are smaller.
LEAST_AREA = 80


def read_pixmap(data):
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            while data[at:at + 1] not in (b"\n", b""):
                at += 1
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit("accented_keys: not an 8-bit P6 pixmap")
    return int(fields[1]), int(fields[2]), data[at + 1:]


def accent(red, green, blue):
    if min(red, green, blue) < LIGHTEST_SHADE:
        return None
    if red - max(green, blue) >= LEADS["red"]:
        return "red"
    if green - max(red, blue) >= LEADS["green"]:
        return "green"
    if blue - max(red, green) >= LEADS["blue"]:
        return "blue"
    return None


def keys(width, height, pixels):
    kinds = [accent(pixels[i], pixels[i + 1], pixels[i + 2]) for i in range(0, width * height * 3, 3)]
    seen = bytearray(width * height)
    found = []
    for start, kind in enumerate(kinds):
        if kind is None or seen[start]:
            continue
        # The face: the pixels of that accent joined to this one.
        seen[start] = 1
        stack = [start]
        left, top, right, bottom, area = width, height, -1, -1, 0
        while stack:
            at = stack.pop()
            x, y = at % width, at // width
            left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
            area += 1
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < width and 0 <= ny < height:
                    near = ny * width + nx
                    if not seen[near] and kinds[near] == kind:
                        seen[near] = 1
                        stack.append(near)
        if area > LEAST_AREA:
            found.append((top, left, kind, right - left + 1, bottom - top + 1))
    # Keys of one row have their middles within a few pixels of one another.
    found.sort(key=lambda k: k[0] + k[4] / 2)
    rows = []
    for key in found:
        if rows and key[0] + key[4] / 2 - (rows[-1][0][0] + rows[-1][0][4] / 2) <= 4:
            rows[-1].append(key)
        else:
            rows.append([key])
    return [[key for key in sorted(row, key=lambda k: k[1])] for row in rows]


def main():
    width, height, pixels = read_pixmap(sys.stdin.buffer.read())
    for number, row in enumerate(keys(width, height, pixels)):
        for top, left, kind, key_width, key_height in row:
            print(number, kind, left, top, key_width, key_height)


if __name__ == "__main__":
    main()
