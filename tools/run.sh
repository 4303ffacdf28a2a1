#!/usr/bin/env bash
# Builds Bexaro and starts it: the window where a display is reachable, the
# terminal UI otherwise. Arguments go to bexaro (try --help).
#   tools/run.sh --web   builds the browser's site (build/web/site) and serves it
#                        at http://127.0.0.1:PORT/ (PORT: BEXARO_WEB_PORT, else 8000)
set -eu
cd "$(dirname "$0")/.."
if [[ ${1:-} == --web ]]; then
    tools/install-dependencies.sh web
    cmake --preset web >/dev/null
    cmake --build build/web --target bexaro_site
    port=${BEXARO_WEB_PORT:-8000}
    echo "Bexaro in the browser: http://127.0.0.1:${port}/  (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
tools/install-dependencies.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/run/app/bexaro "$@"
