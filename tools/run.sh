#!/usr/bin/env bash
# Builds Bexaro and starts it: the window where a display is reachable, the
# terminal UI otherwise. Arguments go to bexaro (try --help).
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/run/app/bexaro "$@"
