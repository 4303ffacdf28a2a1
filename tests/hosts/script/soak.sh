#!/usr/bin/env bash
# A random soak of the scripted host: COUNT random tokens of both pages, with
# page switches, shares, pastes and recalls among them, streamed through
# `--keys - --trace`. Passes when the run ends with status 0 and prints one
# line per token (plus the first). Run it on the sanitizer build to catch what
# random page switching can hit. Usage: soak.sh BEXARO COUNT [SEED]
set -eu
bexaro=$1
count=$2
seed=${3:-1}
python3 - "$count" "$seed" <<'PY' | "$bexaro" --keys - --trace | wc -l | {
import random, sys
count, seed = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)
both = list("0123456789ABCDEFabcdef") + ["+", "-", "*", "/", "=", "clear", "dec", "hex", "bin", "share"]
programmer = both + ["oct", "back", "ce", "mod", "and", "or", "xor", "nand", "nor", "shl", "shr", "sar", "rol",
                     "ror", "not", "neg", "rcl", "rcr", "w8", "w16", "w32", "w64", "signed", "unsigned"]
pastes = ["0x1F", "-128", "0b1010_1010", "1,000", "-0o17", "zz", "18446744073709551615", "+", "0x"]
page = "basic"
out = []
for _ in range(count):
    r = rng.random()
    if r < 0.03:
        page = rng.choice(["basic", "programmer"])
        out.append(page)
    elif page == "programmer" and r < 0.06:
        out.append("paste:" + rng.choice(pastes))
    elif page == "programmer" and r < 0.08:
        out.append("recall:%d" % rng.randint(1, 20))
    elif page == "programmer" and r < 0.15:
        out.append("bit%d" % rng.randint(0, 63))
    else:
        out.append(rng.choice(programmer if page == "programmer" else both))
    if len(out) >= 1000:
        sys.stdout.write(" ".join(out) + "\n")
        out = []
sys.stdout.write(" ".join(out) + "\n")
PY
    read -r lines
    if [[ "$lines" != $((count + 1)) ]]; then
        echo "soak: expected $((count + 1)) lines of trace, got $lines" >&2
        exit 1
    fi
    echo "soak: $count random tokens ran clean"
}
