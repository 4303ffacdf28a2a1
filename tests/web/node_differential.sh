#!/usr/bin/env bash
# Random work for the native program and the web build under node, compared byte for byte with
# the exit status: COUNT random key tokens of the three pages (formats, rounding modes, long
# numbers, bits, pastes, recalls and expressions among them) streamed through --keys - --trace,
# and random integer and float expressions through --eval - --json in several words, bases,
# formats and modes. The golden transcripts hold chosen cases; this holds many more, the exact
# decimals above all (GMP's natively, Boost's cpp_int on the web).
# Usage: node_differential.sh NATIVE-BEXARO COUNT SEED COMMAND...
set -u
native=$1
count=$2
seed=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

python3 - "$count" "$seed" "$work" <<'PY'
import random, sys
count, seed, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rng = random.Random(seed)

def decimal():
    digits = "".join(rng.choice("0123456789") for _ in range(rng.choice([1, 2, 3, 9, 17, 25, 60])))
    text = digits[:1] + ("." + digits[1:] if len(digits) > 1 and rng.random() < 0.7 else digits[1:])
    if rng.random() < 0.5:
        text += "e" + rng.choice(["", "-", "+"]) + str(rng.choice([rng.randint(0, 30), rng.randint(0, 420)]))
    return text

def hexfloat():
    exponent = rng.choice([rng.randint(-60, 60), rng.randint(-1100, 1100)])
    return "0x%x.%xp%d" % (rng.randint(0, 15), rng.getrandbits(rng.choice([4, 24, 52])), exponent)

def atom():
    r = rng.random()
    if r < 0.6:
        return decimal()
    if r < 0.9:
        return hexfloat()
    return rng.choice(["inf", "nan", "snan", "ans", "-0"])

def float_expression(depth=0):
    r = rng.random()
    if depth > 3 or r < 0.35:
        return atom()
    if r < 0.7:
        return float_expression(depth + 1) + rng.choice([" + ", " - ", " * ", " / ", " × ", " ÷ "]) + float_expression(depth + 1)
    if r < 0.8:
        return "fma(%s, %s, %s)" % (float_expression(depth + 1), float_expression(depth + 1), float_expression(depth + 1))
    function = rng.choice(["sqrt", "abs", "rint", "nextup", "nextdown", "f16", "bf16", "f32", "f64", "e4m3", "e5m2", "e3m9", "-", "("])
    inner = float_expression(depth + 1)
    return ("-" + inner) if function == "-" else ("(" + inner + ")" if function == "(" else function + "(" + inner + ")")

def integer_expression(depth=0):
    r = rng.random()
    if depth > 3 or r < 0.35:
        return rng.choice([str(rng.getrandbits(rng.choice([3, 8, 31, 64]))), "0x%X" % rng.getrandbits(32), "0b101", "0o17", "ans", "ff"])
    if r < 0.75:
        op = rng.choice(["+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>", ">>>", "and", "or", "xor", "nand", "nor",
                         "mod", "shl", "shr", "sar", "rol", "ror", "−", "×", "÷"])
        return integer_expression(depth + 1) + " " + op + " " + integer_expression(depth + 1)
    prefix = rng.choice(["-", "~", "not ", "neg ", "popcount", "clz", "ctz", "bswap", "bitrev", ""])
    return prefix + "(" + integer_expression(depth + 1) + ")"

formats = ["f16", "bf16", "f32", "f64", "e5m2", "e4m3", "e2m1", "e11m40", "e6m9"]
modes = ["rne", "rna", "rtz", "rup", "rdn"]
basic = list("0123456789ABCDEF") + ["+", "-", "*", "/", "=", "clear", "dec", "hex", "bin", "share"]
programmer = basic + ["oct", "back", "ce", "mod", "and", "or", "xor", "nand", "nor", "shl", "shr", "sar", "rol",
                      "ror", "not", "neg", "rcl", "rcr", "w8", "w16", "w32", "w64", "w12", "signed", "unsigned"]
floating = list("0123456789") + [".", "exp", "neg", "back", "ce", "clear", "+", "-", "*", "/", "=", "sqrt", "abs",
                                 "rint", "nextup", "nextdown", "share"] + formats + modes
page, width, tokens = "basic", 32, []
for _ in range(count):
    r = rng.random()
    if r < 0.03:
        page = rng.choice(["basic", "programmer", "float"])
        tokens.append(page)
    elif page == "programmer" and r < 0.06:
        tokens.append("paste:" + rng.choice(["0x1F", "-128", "0b1010_1010", "1,000", "zz", "18446744073709551615"]))
    elif page == "programmer" and r < 0.08:
        tokens.append("expr:" + integer_expression().replace(" ", ""))
    elif page != "basic" and r < 0.10:
        tokens.append("recall:%d" % rng.randint(1, 12))
    elif page != "basic" and r < 0.15:
        tokens.append("bit%d" % rng.randint(0, 63))
    elif page == "float" and r < 0.20:
        tokens.append(rng.choice(["paste:" + decimal(), "paste:" + hexfloat(), "bits:%X" % rng.getrandbits(64),
                                  "bits:%X" % rng.getrandbits(16), "expr:" + float_expression().replace(" ", ""),
                                  decimal().split("e")[0]]))
    else:
        tokens.append(rng.choice({"basic": basic, "programmer": programmer, "float": floating}[page]))
with open(work + "/keys", "w") as keys:
    for i in range(0, len(tokens), 100):
        keys.write(" ".join(tokens[i:i + 100]) + "\n")
with open(work + "/float-lines", "w") as lines:
    for _ in range(max(count // 10, 10)):
        lines.write(float_expression() + "\n")
with open(work + "/integer-lines", "w") as lines:
    for _ in range(max(count // 10, 10)):
        lines.write(integer_expression() + "\n")
PY

compare() {  # compare NAME INPUT ARGUMENTS...: the two builds on one input
    local name=$1 input=$2
    shift 2
    "$native" "$@" <"$input" >"$work/native.out" 2>"$work/native.err"
    local nativeStatus=$?
    "${command[@]}" "$@" <"$input" >"$work/web.out" 2>"$work/web.err"
    local webStatus=$?
    if ((nativeStatus != webStatus)) || ! cmp -s "$work/native.out" "$work/web.out" ||
        ! cmp -s "$work/native.err" "$work/web.err"; then
        echo "FAIL $name: status $nativeStatus natively, $webStatus under node"
        diff -u "$work/native.out" "$work/web.out" | head -n 20
        diff -u "$work/native.err" "$work/web.err" | head -n 10
        failures=$((failures + 1))
    fi
}
command=("$@")

compare "keys" "$work/keys" --keys - --trace
for mode in rne rna rtz rup rdn; do
    for format in f16 bf16 f32 f64 e4m3 e5m2 e7m20; do
        compare "float $format $mode" "$work/float-lines" --eval - --float "$format" --rounding "$mode" --json
    done
done
for word in "--word 8" "--word 12 --unsigned" "--word 32 --base hex" "--word 64 --base bin" "--word 64 --unsigned --base oct"; do
    read -ra options <<<"$word"
    compare "integers $word" "$work/integer-lines" --eval - "${options[@]}" --json
done
echo "$count key tokens, $(wc -l <"$work/float-lines") float and $(wc -l <"$work/integer-lines") integer lines in each setting: $failures differ"
((failures == 0))
