#!/usr/bin/env bash
# Whole-process timings and memory of `bexaro --eval - --float f64`: 100,000 generated lines such
# as `31.011751 * 7.4694153e15 / 800.909 - 12773` (decimals of varied length and exponent, the four
# operators) through bexaro and through a Python loop that prints repr(eval(line)) for each line
# (the floor we aim to be fifty times faster than); the cost of a line against an integer line of
# the same length through `--eval -` (the goal is twice at most); and peak memory for 10^5, 10^6
# and 10^7 lines, which must be the same. All commands run in one interleaved run: ROUNDS (5 by
# default) of hyperfine runs, a few runs of each command a round, so that a change in the
# machine's load falls on all of them; the load is printed with the times.
#
# First the answers are compared line by line: Python's floats are doubles rounded to nearest,
# ties to even, and so is every + - * / of these lines (at most two plain integers a line, of at
# most five digits, so that Python's exact integer arithmetic gives what f64 does). A finite
# result whose shortest digits differ is a fault, and the script prints the lines and stops;
# lines whose result is not finite (Python prints every NaN as `nan`) are only counted.
#
# A second bexaro, such as a build of the commit before a change, joins the same rounds. Where
# valgrind is installed, the instructions a line costs are counted too: unlike times, they do not
# move with the load of a shared machine.
# Usage: bench/float_eval_vs_python.sh [path/to/bexaro [path/to/baseline/bexaro]]
set -eu
bexaro=${1:-build/release/app/bexaro}
baseline=${2:-}
# The Python a Debian user has: its build is optimised with profiles and link-time optimisation
# and starts without a version manager's shim in front of it, which made a python3 found first on
# PATH here (a pyenv build) over 1.5 times slower. PYTHON picks another.
python=${PYTHON:-/usr/bin/python3}
lines=100000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The float lines, and for each an integer line of the same length: numbers below 2^31 whose
# divisors are never zero, with the same four operators (32-bit words, as --eval starts).
python3 - "$work" "$lines" <<'END'
import random, sys
work, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261101)

def mantissa():
    digits = str(rng.randrange(1, 10)) + "".join(str(rng.randrange(10)) for _ in range(rng.randrange(0, 17)))
    point = rng.randrange(0, len(digits) + 1)
    return digits[:point] + "." + digits[point:]

def decimal(integers):
    kind = rng.randrange(10)
    if kind == 0 and integers < 2:
        return str(rng.randrange(1, 100000)), integers + 1
    if kind < 6:
        return mantissa(), integers
    # Mostly small exponents; now and then one near the ends of the range, for subnormal and
    # overflowing results.
    exponent = rng.randrange(-20, 21) if rng.randrange(8) else rng.randrange(-300, 301)
    text = mantissa().strip(".") if rng.randrange(2) else str(rng.randrange(1, 10))
    return text + rng.choice("eE") + rng.choice(["", "+", "-"] if exponent >= 0 else ["-"]) + str(abs(exponent)), integers

def float_line():
    integers = 0
    parts = []
    for i in range(rng.randrange(3, 7)):
        if i:
            parts.append(rng.choice("+-*/"))
        number, integers = decimal(integers)
        parts.append(number)
    return " ".join(parts)

def integer_line(length):
    # k numbers of one to five digits and k - 1 operators between them, spaced: as few numbers as
    # fit, their digits shared out to make up the length exactly.
    k = (length + 3 + 7) // 8
    digits = length - 3 * (k - 1)
    sizes = [digits // k + (1 if i < digits % k else 0) for i in range(k)]
    numbers = [str(rng.randrange(10 ** (size - 1), 10 ** size)) for size in sizes]
    text = numbers[0]
    for number in numbers[1:]:
        text += " " + rng.choice("+-*/") + " " + number
    return text

with open(f"{work}/float", "w") as floats, open(f"{work}/integer", "w") as integers:
    for _ in range(count):
        line = float_line()
        other = integer_line(len(line))
        assert len(other) == len(line), (line, other)
        floats.write(line + "\n")
        integers.write(other + "\n")
END
cat >"$work/loop.py" <<'END'
import sys
for line in sys.stdin:
    print(repr(eval(line)))
END
: >"$work/empty"

# Same answers first, so that the race is fair.
"$bexaro" --eval - --float f64 <"$work/float" >"$work/bexaro.out"
"$python" "$work/loop.py" <"$work/float" >"$work/python.out"
if ! "$bexaro" --eval - <"$work/integer" >/dev/null; then
    echo "bexaro refused an integer line" >&2
    exit 1
fi
python3 - "$work/float" "$work/bexaro.out" "$work/python.out" <<'END'
import decimal, math, sys
lines = open(sys.argv[1]).read().splitlines()
ours = open(sys.argv[2]).read().splitlines()
theirs = open(sys.argv[3]).read().splitlines()
if not len(lines) == len(ours) == len(theirs):
    sys.exit(f"{len(lines)} lines, {len(ours)} answers from bexaro, {len(theirs)} from Python")

def digits(text):
    # The sign, the significant digits and the exponent of the last digit, whatever the notation.
    return decimal.Decimal(text).normalize().as_tuple()

differ, infinite, nans = [], 0, 0
for line, mine, python in zip(lines, ours, theirs):
    value = float(python)
    if math.isnan(value):
        nans += 1
        if not mine.endswith("nan"):
            differ.append((line, mine, python))
    elif math.isinf(value):
        infinite += 1
        if mine != python:
            differ.append((line, mine, python))
    elif digits(mine) != digits(python):
        differ.append((line, mine, python))
finite = len(lines) - infinite - nans
print(f"answers: {finite} finite lines give Python's digits; {infinite} infinities, {nans} NaNs "
      f"({len(differ)} lines differ)")
for line, mine, python in differ[:20]:
    print(f"  {line}  ->  bexaro {mine}, Python {python}")
sys.exit(1 if differ else 0)
END

runs=(
    "python" "$python $work/loop.py <$work/float"
    "bexaro --float f64" "$bexaro --eval - --float f64 <$work/float"
    "bexaro integer" "$bexaro --eval - <$work/integer"
    "bexaro --float f64, no lines" "$bexaro --eval - --float f64 <$work/empty"
    "bexaro integer, no lines" "$bexaro --eval - <$work/empty"
)
if [[ -n "$baseline" ]]; then
    runs+=(
        "baseline --float f64" "$baseline --eval - --float f64 <$work/float"
        "baseline integer" "$baseline --eval - <$work/integer"
        "baseline --float f64, no lines" "$baseline --eval - --float f64 <$work/empty"
        "baseline integer, no lines" "$baseline --eval - <$work/empty"
    )
fi
commands=()
for ((i = 0; i < ${#runs[@]}; i += 2)); do commands+=(--command-name "${runs[i]}" "${runs[i + 1]}"); done
rounds=${ROUNDS:-5}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 0; round < rounds; round++)); do
    hyperfine --style none --warmup 1 --runs 4 --export-json "$work/round$round.json" "${commands[@]}" \
        >/dev/null 2>&1
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$lines" "$work"/round*.json <<'END'
import json, statistics, sys
lines = int(sys.argv[1])
names, times = [], {}
for path in sys.argv[2:]:
    for result in json.load(open(path))["results"]:
        if result["command"] not in times:
            names.append(result["command"])
        times.setdefault(result["command"], []).extend(result["times"])
mean = {name: statistics.mean(times[name]) for name in names}
median = {name: statistics.median(times[name]) for name in names}
print(f"{'run (' + str(len(times[names[0]])) + ' times each, ' + format(lines, ',') + ' lines)':40} {'mean':>10} {'median':>10}")
for name in names:
    print(f"{name:40} {mean[name] * 1000:8.2f}ms {median[name] * 1000:8.2f}ms")
for who in ["bexaro"] + (["baseline"] if "baseline --float f64" in mean else []):
    floats = f"{who} --float f64"
    print(f"{who}: {mean['python'] / mean[floats]:.1f}x faster than Python (medians "
          f"{median['python'] / median[floats]:.1f}x; goal 50x)")
    floatLine = (mean[floats] - mean[f"{floats}, no lines"]) / lines * 1e9
    integerLine = (mean[f"{who} integer"] - mean[f"{who} integer, no lines"]) / lines * 1e9
    print(f"{who}: a line costs {floatLine:.0f} ns in f64, {integerLine:.0f} ns in integers of the same length: "
          f"{floatLine / integerLine:.2f}x (goal 2x)")
END

if command -v valgrind >/dev/null; then
    count() {
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*refs: *//p' | tr -d ,
    }
    for program in "$bexaro" ${baseline:+"$baseline"}; do
        start=$(count "$program" --eval - --float f64 <"$work/empty")
        floats=$(count "$program" --eval - --float f64 <"$work/float")
        integers=$(count "$program" --eval - <"$work/integer")
        integerStart=$(count "$program" --eval - <"$work/empty")
        echo "instructions a line, $program: f64 $(((floats - start) / lines)), integers $(((integers - integerStart) / lines))"
    done
fi

for count in 100000 1000000 10000000; do
    peak=$( { for ((i = 0; i < count / lines; i++)); do cat "$work/float"; done |
        /usr/bin/time -f '%M' "$bexaro" --eval - --float f64 >/dev/null; } 2>&1 | tail -n 1)
    echo "peak resident memory, $count lines: ${peak} KiB"
done
