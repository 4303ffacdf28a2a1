#!/usr/bin/env python3
"""Writes a message catalogue for the web build: the compiled catalogue
(msgfmt's .mo), each translation of a message with arguments given every
plural form the language has.

The C library under WebAssembly (musl) looks a count's plural form up by
stepping past that many forms of the translation, without checking that the
translation has them: a message that was never written with plural forms
("%1-bit") would give a neighbour's words for the count 64. GNU gettext, as
the native program has it, takes the first form instead; here the first
form is copied into the missing ones, so that both read the same.

  WebCatalogue.py INPUT.mo OUTPUT.mo
"""

import re
import struct
import sys


def read_table(data, offset, count, order):
    return [struct.unpack_from(order + "II", data, offset + 8 * i) for i in range(count)]


def main(source, target):
    data = open(source, "rb").read()
    order = "<" if struct.unpack_from("<I", data)[0] == 0x950412DE else ">"
    _, _, count, originals, translations, _, _ = struct.unpack_from(order + "7I", data)
    original_table = read_table(data, originals, count, order)
    translation_table = read_table(data, translations, count, order)

    header = b""
    for (length, offset), (t_length, t_offset) in zip(original_table, translation_table):
        if length == 0:
            header = data[t_offset:t_offset + t_length]
    forms = re.search(rb"nplurals\s*=\s*(\d+)", header)
    plurals = int(forms.group(1)) if forms else 2

    out = bytearray(data)
    new_table = []
    for (length, offset), (t_length, t_offset) in zip(original_table, translation_table):
        message = data[offset:offset + length]
        translation = data[t_offset:t_offset + t_length]
        given = translation.count(b"\0") + 1
        # Only a message with an argument is ever looked up with a count.
        if b"%" not in message or given >= plurals:
            new_table.append((t_length, t_offset))
            continue
        padded = translation + (b"\0" + translation.split(b"\0")[-1]) * (plurals - given)
        new_table.append((len(padded), len(out)))
        out += padded + b"\0"
    for i, (length, offset) in enumerate(new_table):
        struct.pack_into(order + "II", out, translations + 8 * i, length, offset)
    open(target, "wb").write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
