#!/usr/bin/env bash
# Takes the screenshots of the game's AppStream metadata from the game itself: the home screen,
# the shooter and the classic mode, in English, played by autoplay against the local server
# (started on a free port), without adverts. Writes dist/screenshots/{home,shooter,classic}.png.
# Usage: tools/make_screenshots.sh [build-dir]   (a build of twofold and twofold-server; deterministic)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
OUT="$ROOT/dist/screenshots"
. "$ROOT/tests/support/local_server.sh"
work=$(mktemp -d)
cleanup() {
    stop_local_server || true
    rm -rf "$work" "$local_server_dir"
}
trap cleanup EXIT

start_local_server "$work/server.log" "$BUILD/server/twofold-server" --db "$work/server.sqlite" \
    --config "$ROOT/assets/Configs/GameConfig/GameConfig.json" --seed 1

shot() {  # name, then the game's options
    local name=$1; shift
    # The player's language choice, stored as the settings panel stores it: English.
    mkdir -p "$work/$name"
    python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value)")
db.execute("INSERT INTO prefs VALUES (?, 1, 2)", ("Localization_Key",))
db.commit()' "$work/$name/prefs.sqlite"
    "$BUILD/src/app/twofold" --headless --seed 3 --size 720x1280 --ad-fill 0 \
        --server "$local_server_url" --data-dir "$work/$name" --screenshot "$work/$name.png" \
        "$@" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
    mkdir -p "$OUT"
    convert "$work/$name.png" -strip "$OUT/$name.png"
    echo "$OUT/$name.png" >&2
}
shot home --frames 90
shot shooter --autoplay 1 --frames 1320
shot classic --autoplay 1 --mode classic --frames 400
