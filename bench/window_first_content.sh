#!/usr/bin/env bash
# The window's start as a person sees it: the time from exec to the first painted
# content (the first X damage after which the window is not blank, not merely its
# map), beside a bare Qt 6 window with a display and 25 buttons, in interleaved
# runs on a private Xvfb. Every start gets a fresh HOME. The first row gives each
# start a private D-Bus session bus with the accessibility bus active, as on a
# desktop; the second runs with no session bus at all.
# Goals, in both rows: the basic page <= 1.2x the bare window, the programmer
# and float pages <= 1.15x the basic page.
# Usage: bench/window_first_content.sh [path/to/bexaro] [runs]
# STARTUP_OPTIONS passes options to bench/window/startup.sh: "-g" measures at once
# instead of waiting for an idle machine, "-d 91" picks another display number.
# Needs: xvfb x11-utils libx11-dev libxdamage-dev libxfixes-dev dbus at-spi2-core
# gcc g++ qt6-base-dev python3.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bexaro=$(readlink -f "${1:-build/release/app/bexaro}")
runs=${2:-9}
[[ -x $bexaro ]] || { echo "window_first_content: no program at $bexaro" >&2; exit 1; }
work=${STARTUP_WORK:-/tmp/bexaro-startup}
mkdir -p "$work"
export STARTUP_WORK=$work
bare=$work/tinyqt
if [[ ! -x $bare || $here/window/tinyqt.cpp -nt $bare ]]; then
    # shellcheck disable=SC2046
    g++ -O2 -std=c++17 -fPIC -o "$bare" "$here/window/tinyqt.cpp" $(pkg-config --cflags --libs Qt6Widgets)
fi

read -ra options <<<"${STARTUP_OPTIONS:-}"
raw_bus=$work/first-content-bus.txt
raw_nobus=$work/first-content-nobus.txt
rm -f "$raw_bus" "$raw_nobus"
for row in bus nobus; do
    raw=$raw_bus
    extra=()
    if [[ $row == nobus ]]; then
        raw=$raw_nobus
        extra=(-B)
    fi
    "$here/window/startup.sh" "${options[@]}" "${extra[@]}" -n "$runs" -w 1 -o "$raw" "bare=$bare" \
        "basic=$bexaro --ui window --page basic" "programmer=$bexaro --ui window --page programmer" \
        "float=$bexaro --ui window --page float" >/dev/null
done

python3 - "$raw_bus" "$raw_nobus" <<'PY'
import statistics, sys

def medians(path):
    rows = {}
    for line in open(path):
        if not line.startswith("RESULT") or "discarded" in line or " round=w" in line:
            continue
        fields = dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)
        rows.setdefault(fields.get("label"), []).append(fields)
    def median(label, key):
        values = [float(r[key]) for r in rows.get(label, []) if r.get(key) not in (None, "", "NA")]
        return statistics.median(values) if values else float("nan")
    return {label: (median(label, "map_ms"), median(label, "content_ms"))
            for label in ("bare", "basic", "programmer", "float")}

print("first content (median ms, exec to the first painted content; mapped in brackets)")
for title, path in (("with a session bus and the accessibility bus", sys.argv[1]), ("without a session bus (-B)", sys.argv[2])):
    m = medians(path)
    (bm, b), (sm, s), (pm, p), (fm, f) = m["bare"], m["basic"], m["programmer"], m["float"]
    print(f"{title}: bare Qt {b:.1f} ({bm:.1f}), basic page {s:.1f} ({sm:.1f}) = {s / b:.2f}x the bare window (goal 1.2x), "
          f"programmer page {p:.1f} ({pm:.1f}) = {p / s:.2f}x the basic page (goal 1.15x), "
          f"float page {f:.1f} ({fm:.1f}) = {f / s:.2f}x the basic page (goal 1.15x)")
PY
