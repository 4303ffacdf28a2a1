#!/usr/bin/env bash
# The cost of one short run, as a shell loop pays it thousands of times: a
# 10-token key script, a one-line expression and --version, each against a bare
# C++ program that reads its arguments and prints them (the floor any C++
# program pays to start), all four interleaved in rounds of hyperfine runs
# (ROUNDS, 20 by default, of 15 runs each). Prints each run's mean time as a
# ratio to the bare program's; the goal is 1.3 at most for the key script and
# the expression. A second bexaro, such as a build of the commit before a
# change, joins the same rounds. Where valgrind is installed, the instructions
# each run executes are counted too, and the dynamic linker's symbol
# relocations: unlike times, they do not move with the load of a shared
# machine, whose load the script prints with its times.
# Usage: bench/short_runs.sh [path/to/bexaro [path/to/baseline/bexaro]]
set -eu
bexaro=${1:-build/release/app/bexaro}
baseline=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The bare program: the C++ library's start, its streams, and nothing of ours.
cat >"$work/bare.cpp" <<'END'
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const auto& argument : arguments) std::cout << argument << '\n';
}
END
${CXX:-c++} -O2 -o "$work/bare" "$work/bare.cpp"

keys="1 2 + 3 = 4 * 5 = 6"
runs=(bare "$work/bare $keys")
for program in "$bexaro" ${baseline:+"$baseline"}; do
    name=$([[ "$program" == "$bexaro" ]] && echo bexaro || echo baseline)
    runs+=("$name --keys (10 tokens)" "$program --keys '$keys'"
           "$name --eval 1+2" "$program --eval 1+2"
           "$name --version" "$program --version")
done
commands=()
for ((i = 0; i < ${#runs[@]}; i += 2)); do commands+=(--command-name "${runs[i]}" "${runs[i + 1]}"); done

# hyperfine runs one command's runs back to back; rounds of a few runs each
# interleave the commands, so that a change in the machine's load falls on all.
rounds=${ROUNDS:-20}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 0; round < rounds; round++)); do
    hyperfine -N --style none --warmup 5 --runs 15 --export-json "$work/round$round.json" "${commands[@]}" \
        >/dev/null 2>&1
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work"/round*.json <<'END'
import json, statistics, sys
names, times = [], {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        if result["command"] not in times:
            names.append(result["command"])
        times.setdefault(result["command"], []).extend(result["times"])
bare, bareMedian = statistics.mean(times[names[0]]), statistics.median(times[names[0]])
print(f"{'run (' + str(len(times[names[0]])) + ' times each)':32} {'mean':>9} {'median':>9} {'ratio':>7} {'medians':>8}")
for name in names:
    mean, median = statistics.mean(times[name]), statistics.median(times[name])
    print(f"{name:32} {mean * 1000:7.2f}ms {median * 1000:7.2f}ms {mean / bare:6.2f}x {median / bareMedian:7.2f}x")
END

if command -v valgrind >/dev/null; then
    count() {
        local name=$1 instructions relocations
        shift
        instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
            sed -n 's/.*refs: *//p' | tr -d ,)
        relocations=$(LD_DEBUG=statistics "$@" 2>&1 >/dev/null | sed -n 's/.*final number of relocations: *//p' | head -n 1)
        printf '%-32s %10s instructions, %5s symbol relocations\n' "$name" "$instructions" "$relocations"
    }
    read -ra words <<<"$keys"
    count bare "$work/bare" "${words[@]}"
    for program in "$bexaro" ${baseline:+"$baseline"}; do
        name=$([[ "$program" == "$bexaro" ]] && echo bexaro || echo baseline)
        count "$name --keys (10 tokens)" "$program" --keys "$keys"
        count "$name --eval 1+2" "$program" --eval 1+2
        count "$name --version" "$program" --version
    done
fi
