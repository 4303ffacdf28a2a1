#!/usr/bin/env bash
# How fast each fuzz target runs under ASan and UBSan (the fuzz preset), and so how long a campaign
# of 10^8 inputs takes on this machine; then the command that runs such a campaign.
#
#   bench/fuzz_campaign.sh [-t SECONDS] [TARGET...]
#       Runs each target (all of them by default) for SECONDS (60) from a copy of its kept seeds, with
#       its dictionary, and prints its rate: inputs per second of wall time, which a busy machine
#       lowers, and per second of CPU time, which it hardly does. The expected time of a campaign
#       uses the CPU rate on every core, as on an idle machine.
#   bench/fuzz_campaign.sh --run TARGET [CORPUS]
#       Runs the 10^8-input campaign: one worker per core, each taking its share of the inputs,
#       sharing the corpus (build/fuzz/campaign/TARGET by default, seeded from fuzz/corpus/TARGET);
#       the workers' logs go to build/fuzz/campaign/TARGET-logs. A finding stops it, with the
#       input in the logs' directory.
#
# Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BEXARO_FUZZ_BUILD:-$root/build/fuzz}
all=(markup radix paste key_script expression state_file float_expression float_reader)
targets=("${all[@]}")
total=100000000
cores=$(nproc)

binary() { echo "$build/fuzz/bexaro_$1_fuzzer"; }
seeds() { if [[ -d $root/fuzz/corpus/$1 ]]; then echo "$root/fuzz/corpus/$1"; fi; }
dictionary() { if [[ -f $root/fuzz/$1.dict ]]; then echo "-dict=$root/fuzz/$1.dict"; fi; }

check() {
    local name
    for name in "$@"; do
        if [[ " ${all[*]} " != *" $name "* ]]; then
            echo "fuzz_campaign.sh: unknown target '$name' (one of: ${all[*]})" >&2
            exit 2
        fi
        if [[ ! -x $(binary "$name") ]]; then
            echo "fuzz_campaign.sh: $(binary "$name") is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
            exit 1
        fi
    done
}

# The command line, its paths relative to the source tree when shown (run it from there).
campaign_command() {
    local name=$1 corpus=$2 words
    # shellcheck disable=SC2207 # the dictionary and seeds options are one word each, or none
    words=("$(binary "$name")" -jobs="$cores" -workers="$cores" -runs=$((total / cores)) $(dictionary "$name")
        -print_final_stats=1 "$corpus" $(seeds "$name"))
    echo "${words[*]}"
}
shown() { echo "${1//$root\//}"; }

if [[ ${1:-} == --run ]]; then
    name=${2:?usage: fuzz_campaign.sh --run TARGET [CORPUS]}
    check "$name"
    corpus=${3:-$build/campaign/$name}
    mkdir -p "$corpus" "$build/campaign/$name-logs"
    cd "$build/campaign/$name-logs"
    command=$(campaign_command "$name" "$corpus")
    echo "$command"
    exec $command
fi

seconds=60
if [[ ${1:-} == -t ]]; then
    seconds=${2:?usage: fuzz_campaign.sh [-t SECONDS] [TARGET...]}
    shift 2
fi
if (($# > 0)); then targets=("$@"); fi
check "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Each target for $seconds s from its seeds, ASan+UBSan; $cores cores; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %12s %12s %14s %22s\n' target inputs "inputs/s" "inputs/CPU-s" "10^8 on $cores cores"
for name in "${targets[@]}"; do
    mkdir -p "$work/$name"
    TIMEFORMAT='%U %S'
    # shellcheck disable=SC2046
    { time "$(binary "$name")" -max_total_time="$seconds" -print_final_stats=1 $(dictionary "$name") \
        "$work/$name" $(seeds "$name") >"$work/$name.log" 2>&1; } 2>"$work/$name.time"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name.log")
    read -r user system <"$work/$name.time"
    cpuRate=$(awk -v r="$runs" -v u="$user" -v s="$system" 'BEGIN { printf "%d", r / (u + s) }')
    expected=$(awk -v n="$total" -v r="$cpuRate" -v c="$cores" \
        'BEGIN { m = n / (r * c) / 60; printf "%dh %02dmin", m / 60, m % 60 }')
    printf '%-16s %12s %12s %14s %22s\n' "$name" "$runs" "$rate" "$cpuRate" "$expected"
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "A campaign of 10^8 inputs, one worker per core (bench/fuzz_campaign.sh --run TARGET runs it):"
for name in "${targets[@]}"; do
    echo "  $(shown "$(campaign_command "$name" "$build/campaign/$name")")"
done
