#!/usr/bin/env python3
"""Random key sequences through the real float page and through float_model, every trace field compared.

    differential_test.py BEXARO [--seed N] [--count N] [--batch N] [--expressions N]

Sequences are weighted toward the values where a float page goes wrong: ties, subnormals, values
near the greatest finite one, NaN payloads and signaling NaNs, signed zeros, every format (a few
custom ones too), every rounding mode, refused keys and long entries. A batch of sequences runs in
one process (`--keys -` with `--trace`), each sequence after `clear f32 rne`. When `--eval` takes
`--float`, random expressions are compared too. On a mismatch the shortest failing key sequence
is printed with the field, what the model expects and what the page gave, and the exit status is 1.
"""

import argparse
import json
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import float_model as fm  # noqa: E402

NAMED_FORMATS = ["f16", "bf16", "f32", "f64", "e5m2", "e4m3"]
CUSTOM_FORMATS = ["e2m1", "e2m3", "e3m2", "e5m10", "e8m7", "e8m23", "e11m52", "e6m9", "e11m4", "e3m1", "e7m20",
                  "e4m3", "e2m52", "e10m1"]
RESET = ["clear", "f32", "rne"]

# Known difference: the scripted host takes no token longer than 1,024 bytes ("unknown key token",
# exit 2), so a paste of a number of 1,019 to 1,100 characters, which the page must read, and one
# of more than 1,100, which it must refuse as "number too long", cannot be typed. Key tokens stay
# within that; the 1,100-character bound is checked through --eval.
TOKEN_LIMIT = 1024


def hex_text(x):
    """An exact hex-float text of a dyadic Fraction."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    if x == 0:
        return sign + "0x0p+0"
    k = 0
    while x.denominator != 1:
        x *= 2
        k -= 1
    n = x.numerator
    return "%s0x%xp%d" % (sign, n, k)


def decimal_text(x):
    """The exact decimal text of a dyadic Fraction, in the e notation."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    t = x.denominator.bit_length() - 1
    n = x.numerator * 5 ** t
    return "%s%de-%d" % (sign, n, t) if t else "%s%d" % (sign, n)


class Generator:
    def __init__(self, rng):
        self.rng = rng
        self.fmt = fm.F32

    def interesting_values(self):
        """Exact values at the edges of the current format: representable ones, ties and near ties."""
        fmt, r = self.fmt, self.rng
        smallest = fm.pow2(fmt.emin - fmt.m)
        normal = fm.pow2(fmt.emin)
        top = fmt.max_value
        ulp_top = fm.pow2(fm.floor_log2(top) - fmt.m)
        one_ulp = fm.pow2(-fmt.m)
        choices = [
            smallest, smallest / 2, smallest * 3 / 2, smallest / 2 + smallest / 64, smallest / 4,
            normal, normal - smallest, normal - smallest / 2, normal + smallest / 2, normal - smallest / 4,
            normal - smallest * 3 / 8, normal - smallest * 5 / 8, normal - smallest / 4 - smallest / 1024,
            top, top + ulp_top / 2, top + ulp_top / 4, top + ulp_top, top - ulp_top / 2,
            1 + one_ulp / 2, 1 + one_ulp * 3 / 2, 1 - one_ulp / 4, 2 - one_ulp / 4,
            Fraction(r.randint(1, 1 << min(fmt.m + 2, 60)), 1 << r.randint(0, fmt.m + 2)),
            (2 * r.randint(0, 1 << min(fmt.m, 20)) + 1) * fm.pow2(r.randint(fmt.emin - fmt.m - 1, 3) - 1),
        ]
        x = r.choice(choices)
        return -x if r.random() < 0.3 else x

    def interesting_bits(self):
        fmt, r = self.fmt, self.rng
        sign = fmt.sign_bit if r.random() < 0.4 else 0
        ones = fmt.exp_ones << fmt.m
        patterns = [
            0, 1, fmt.frac_mask, fmt.frac_mask - 1, 1 << fmt.m, fmt.max_bits, fmt.max_bits - 1, ones,
            ones | fmt.quiet_bit, ones | 1, ones | fmt.frac_mask, ones | r.randint(1, fmt.frac_mask),
            ones | fmt.quiet_bit | r.randint(0, fmt.frac_mask >> 1), r.getrandbits(fmt.width - 1),
            (fmt.bias << fmt.m) | r.randint(0, fmt.frac_mask),
        ]
        return sign | r.choice(patterns)

    def bits_token(self):
        r = self.rng
        bits = self.interesting_bits()
        text = "%X" % bits
        if r.random() < 0.3:
            text = text.lower()
        if r.random() < 0.2:
            text = text.zfill((self.fmt.width + 3) // 4)
        if r.random() < 0.2:
            text = r.choice(["0x", "0X"]) + text
        roll = r.random()
        if roll < 0.04:
            text = "%X" % (1 << self.fmt.width)  # too wide
        elif roll < 0.06:
            text = r.choice(["", "0x", "G1", "1_0", "-1"])
        return "bits:" + text

    def number_text(self):
        """A text for paste: mostly numbers, some with separators, signs or errors."""
        r = self.rng
        roll = r.random()
        if roll < 0.35:
            x = self.interesting_values()
            text = hex_text(x) if r.random() < 0.5 else decimal_text(x)
            if len(text) > 1100:
                text = hex_text(x)
            return text
        if roll < 0.5:
            word = r.choice(["inf", "infinity", "nan", "snan", "INF", "Infinity", "NaN", "sNaN"])
            return r.choice(["", "+", "-"]) + word
        if roll < 0.75:
            text = str(r.randint(0, 10 ** r.randint(1, 20)))
            if r.random() < 0.5:
                cut = r.randint(0, len(text))
                text = text[:cut] + "." + text[cut:]
            if r.random() < 0.5:
                text += r.choice(["e", "E"]) + r.choice(["", "+", "-"]) + str(r.randint(0, 400))
            if r.random() < 0.3:
                text = r.choice(["+", "-"]) + text
            return text
        if roll < 0.85:
            return r.choice(["1_000", "1'000.5", "0x1.8p3", "0x.8p1", "0x10", "0X1P-149", "0x1.fffffep127",
                             "0x1.", "0x.8", "5.", ".5", "1e-45", "7e-46", "3.4028235e38", "65504", "65520",
                             "0x1_0p0", "1_e5", "1._5", "1_.5", "0x_1", "0x", ".", "e5", "1e", "1e+", "--1",
                             "+-1", "1__0", "0x1p", "0x1.8P+1", "1e1_0", "0.1e-4_0", "12'34'56", "0xg"])
        if roll < 0.92:
            return "1" * r.randint(40, TOKEN_LIMIT - len("paste:"))
        return "0." + "0" * r.randint(40, TOKEN_LIMIT - len("paste:0.1")) + "1"

    def expression(self, depth=0, spaces=False):
        r = self.rng
        roll = r.random()
        if depth > 3 or roll < 0.3:
            leaf = r.random()
            if leaf < 0.5:
                text = self.number_text()
                if text[:1] in "+-" or len(text) > 60:
                    text = str(r.randint(0, 1000))
                return text
            if leaf < 0.7:
                return r.choice(["inf", "infinity", "nan", "snan", "ans", "INF", "Ans", "NaN"])
            return hex_text(self.interesting_values()).lstrip("-")
        if roll < 0.6:
            op = r.choice(["+", "-", "*", "/", "\u2212", "\u00d7", "\u00f7"])
            sep = " " if spaces and r.random() < 0.5 else ""
            return self.expression(depth + 1, spaces) + sep + op + sep + self.expression(depth + 1, spaces)
        if roll < 0.7:
            return r.choice(["-", "+", "--"]) + self.expression(depth + 1, spaces)
        if roll < 0.78:
            return "(" + self.expression(depth + 1, spaces) + ")"
        if roll < 0.9:
            name = r.choice(["sqrt", "abs", "rint", "nextup", "nextdown", "SQRT", "Rint"])
            return name + "(" + self.expression(depth + 1, spaces) + ")"
        if roll < 0.95:
            return "fma(%s,%s,%s)" % tuple(self.expression(depth + 1, spaces) for _ in range(3))
        name = r.choice(NAMED_FORMATS + CUSTOM_FORMATS + ["F16", "E5M2"])
        return name + "(" + self.expression(depth + 1, spaces) + ")"

    def broken_expression(self):
        r = self.rng
        good = self.expression()
        return r.choice([
            "", "1+", "(1+2", "1)", "(1,2)", "fma(1,2)", "fma(1;2,3)", "sqrt", "sqrt 2", "foo+1", "1$2", "1.5e",
            "0x1.8q3", "e4m0(1)", "e12m2(1)", "F32" + "(1", "1e+", "1..2", good + "(", good + "+", "(" + good,
            good + ",1", "sqrt(1,2)", "abs()", "nan(1)", "ans(2)", "1 2", "x" * 40, "1+\u00e9", "\u00e9t\u00e9",
            "1#2", "2\u00d73\u22121\u00f74", "-" * 256 + "1", "-" * 257 + "1", "(" * 256 + "1" + ")" * 256,
            "(" * 257 + "1" + ")" * 257, "sqrt(" * 257 + "1" + ")" * 257, "1" + "+1" * 400, "0x1.8p+3e", "1e5e",
            "1e+5+2", "0x1e+5", "0x1p-3-1", "1.5.e3", "inf.5", "nan+snan", "--snan", "1'0_0", "e5m2", "e5m2 (2)",
        ])

    def entry_keys(self):
        r = self.rng
        keys = []
        for _ in range(r.randint(1, 12)):
            roll = r.random()
            if roll < 0.55:
                keys.append(str(r.randint(0, 9)))
            elif roll < 0.65:
                keys.append(".")
            elif roll < 0.75:
                keys.append("exp")
            elif roll < 0.85:
                keys.append("neg")
            else:
                keys.append("back")
        return keys

    def number_token(self):
        r = self.rng
        roll = r.random()
        if roll < 0.3:
            return r.choice(["65504", "65520", "448", "464", "480", "1.5e3", "2.5e-3", "1E5", "3.4028235e38",
                             "1e-45", "7e-46", "1.4e-45", "0.1", "0.5", "1.", "16777217", "9007199254740993",
                             "1e308", "2e308", "1e-324", "3e-324", "57344", "61440", "0.00001", "1e16"])
        digits = "".join(r.choice("0123456789") for _ in range(r.randint(1, 45)))
        if r.random() < 0.5:
            digits += "." + "".join(r.choice("0123456789") for _ in range(r.randint(0, 10)))
        if r.random() < 0.4:
            digits += r.choice("eE") + r.choice(["", "-"]) + str(r.randint(0, 99999))
        return digits

    def token(self):
        r = self.rng
        roll = r.random()
        if roll < 0.22:
            return self.entry_keys()
        if roll < 0.28:
            return [self.number_token()]
        if roll < 0.40:
            return [r.choice(["+", "-", "*", "/"])]
        if roll < 0.48:
            return ["="]
        if roll < 0.54:
            return [r.choice(["sqrt", "abs", "rint", "nextup", "nextdown", "neg"])]
        if roll < 0.60:
            token = r.choice(NAMED_FORMATS * 2 + CUSTOM_FORMATS)
            self.fmt = fm.parse_format(token)
            return [token]
        if roll < 0.65:
            return [r.choice(fm.MODES)]
        if roll < 0.72:
            return [self.bits_token()]
        if roll < 0.75:
            return ["bit%d" % r.randint(0, 63) if r.random() < 0.3 else "bit%d" % r.randint(0, self.fmt.width - 1)]
        if roll < 0.84:
            if r.random() < 0.1:
                return ["paste:" + r.choice(["0", "-0", "inf", "-inf"])]
            return ["paste:" + self.number_text()]
        if roll < 0.87:
            return ["recall:%d" % r.randint(0, 5)]
        if roll < 0.93:
            text = self.expression() if r.random() < 0.85 else self.broken_expression()
            if text == "" or " " in text or len(text) > TOKEN_LIMIT - len("expr:"):
                text = "1"
            return ["expr:" + text]
        return [r.choice(["ce", "clear", "back", "share", "ce", "exp"])]

    def sequence(self):
        self.fmt = fm.F32
        keys = []
        if self.rng.random() < 0.7:
            token = self.rng.choice(NAMED_FORMATS * 2 + CUSTOM_FORMATS)
            self.fmt = fm.parse_format(token)
            keys.append(token)
        if self.rng.random() < 0.5:
            keys.append(self.rng.choice(fm.MODES))
        for _ in range(self.rng.randint(1, 16)):
            keys.extend(self.token())
        return keys


# --- Running the page and the model -----------------------------------------------------------------

def run_page(binary, keys):
    """The trace lines of the keys after the initial line and the page switch."""
    proc = subprocess.run([binary, "--page", "float", "--keys", "-", "--trace"],
                          input="float\n" + "\n".join(keys) + "\n", capture_output=True, text=True)
    lines = [json.loads(line) for line in proc.stdout.splitlines()]
    if proc.returncode != 0:
        raise RuntimeError("bexaro exited %d: %s" % (proc.returncode, proc.stderr.strip()))
    return lines


def first_difference(keys, got):
    """(index, field, expected, got) of the first trace field that differs, or None.

    got holds the line before any key and the page switch's line first; a difference there is
    reported at index -1."""
    page = fm.Page()
    for line in got[:2]:
        want = page.trace(line.get("key"))
        for field in sorted(set(want) | set(line)):
            if want.get(field) != line.get(field):
                return -1, field, want.get(field), line.get(field)
    got = got[2:]
    for i, key in enumerate(keys):
        want = page.run(key)
        line = got[i] if i < len(got) else {}
        for field in sorted(set(want) | set(line)):
            if want.get(field) != line.get(field):
                return i, field, want.get(field), line.get(field)
    return None


def shrink(binary, keys):
    """A shorter key sequence that still fails, by dropping tokens one at a time."""
    i = 0
    while i < len(keys):
        trial = keys[:i] + keys[i + 1:]
        if trial and first_difference(trial, run_page(binary, trial)):
            keys = trial
        else:
            i += 1
    return keys


def report(keys, difference):
    index, field, want, got = difference
    print("keys: " + " ".join(keys[:index + 1]))
    key = keys[index] if index >= 0 else "(before any key)"
    print("at key %r, field %r:\n  expected %s\n  got      %s" % (key, field, json.dumps(want), json.dumps(got)))


def check_keys(binary, rng, count, batch):
    generator = Generator(rng)
    done = 0
    while done < count:
        n = min(batch, count - done)
        sequences = [generator.sequence() for _ in range(n)]
        keys, starts = [], []
        for seq in sequences:
            starts.append(len(keys))
            keys.extend(RESET + seq)
        got = run_page(binary, keys)
        difference = first_difference(keys, got)
        if difference:
            index = difference[0]
            start = max(s for s in starts if s <= index)
            alone = keys[start:index + 1]
            alone_difference = first_difference(alone, run_page(binary, alone))
            if alone_difference:
                print("mismatch in a sequence of its own (after %d sequences):" % done)
                report(alone, alone_difference)
                short = shrink(binary, alone[:alone_difference[0] + 1])
                if len(short) < alone_difference[0] + 1:
                    print("shrunk:")
                    report(short, first_difference(short, run_page(binary, short)))
            else:
                print("mismatch that needs the sequences before it:")
                report(keys, difference)
            return False
        done += n
    return True


# --- Expressions on the command line -----------------------------------------------------------------

def eval_has_float(binary):
    proc = subprocess.run([binary, "--help"], capture_output=True, text=True)
    return "--float" in proc.stdout


def check_expressions(binary, rng, count):
    generator = Generator(rng)
    per_run = 50
    done = 0
    while done < count:
        token = rng.choice(NAMED_FORMATS * 2 + CUSTOM_FORMATS)
        fmt = fm.parse_format(token)
        mode = rng.choice(fm.MODES)
        generator.fmt = fmt
        texts = []
        for _ in range(per_run):
            spaces = rng.random() < 0.5
            roll = rng.random()
            if roll < 0.88:
                text = generator.expression(spaces=spaces)
            elif roll < 0.98:
                text = generator.broken_expression()
            else:
                text = rng.choice(["1" * 1100, "1" * 1101, "0x" + "1" * 1098, "0." + "0" * 1098 + "1",
                                   "1+" + "2" * 1101, "1\t+\t2", "1 + \u00a0", "1+\x01", "x\u202ey",
                                   "1" + "+1" * 32767, "1" + "+1" * 32768, "\u00e9" * 32768 + "+"]) + \
                    rng.choice(["", "+0", "*0"])
            if text.strip() == "":
                text = "1"
            texts.append(text)
        proc = subprocess.run([binary, "--eval", "-", "--float", token, "--rounding", mode, "--json"],
                              input="".join(t + "\n" for t in texts), capture_output=True, text=True)
        got = [json.loads(line) for line in proc.stdout.splitlines()]
        ans = fm.zero(fmt, 0)
        for i, text in enumerate(texts):
            want, ans = fm.eval_json(fmt, mode, text, ans)
            line = got[i] if i < len(got) else {}
            for field in sorted(set(want) | set(line)):
                if want.get(field) != line.get(field):
                    print("expressions: bexaro --eval - --float %s --rounding %s --json" % (token, mode))
                    print("lines before it: %s" % json.dumps(texts[:i]))
                    print("expression %s, field %r:\n  expected %s\n  got      %s" % (
                        json.dumps(text), field, json.dumps(want.get(field)), json.dumps(line.get(field))))
                    return False
        done += per_run
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=1000, help="key sequences")
    parser.add_argument("--batch", type=int, default=200, help="sequences per process")
    parser.add_argument("--expressions", type=int, default=None, help="expressions (default: count)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    if not check_keys(args.binary, rng, args.count, args.batch):
        return 1
    expressions = args.count if args.expressions is None else args.expressions
    if expressions and eval_has_float(args.binary):
        if not check_expressions(args.binary, rng, expressions):
            return 1
    print("%d key sequences and %d expressions agree" % (args.count, expressions))
    return 0


if __name__ == "__main__":
    sys.exit(main())
