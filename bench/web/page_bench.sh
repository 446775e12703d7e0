#!/usr/bin/env bash
# The browser build's figures in headless Chromium (see page_bench.mjs), beside the desktop
# build's start-up (window_bench, when a display is there).
# Usage: bench/web/page_bench.sh [RUNS]   (after scripts/web and a build in build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
modules=${TWOFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/twofold-web}/npm-puppeteer-core-24.10.0
[[ -d $modules/node_modules/puppeteer-core ]] || { echo "run the browser test once first (it installs puppeteer-core)" >&2; exit 1; }
work=$(mktemp -d)
build/server/twofold-server --listen 127.0.0.1:0 --port-file "$work/port" --db "$work/server.sqlite" \
    --play build-web/play >"$work/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.1; done
cp bench/web/page_bench.mjs "$modules/"
echo "page: $(node "$modules/page_bench.mjs" "http://127.0.0.1:$(cat "$work/port")/play/?log-level=info" "$runs" "$work")"
if [[ -n ${DISPLAY:-} ]]; then
    echo "desktop: $(build/bench/window/window_bench startup "$runs" 2>&1 | tail -3)"
else
    echo "desktop: no display (start Xvfb and set DISPLAY to compare the desktop build's start-up)"
fi
