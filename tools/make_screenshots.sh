#!/usr/bin/env bash
# Takes the screenshots of the game's AppStream metadata from the game itself: the home screen,
# the shooter and the classic mode, in English, played by autoplay against the local server
# (started on a free port), without adverts. Writes dist/screenshots/{home,shooter,classic}.png.
# Usage: tools/make_screenshots.sh [build-dir]   (a build of twofold and twofold-server; deterministic)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
OUT="$ROOT/dist/screenshots"
work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$BUILD/server/twofold-server" --listen 127.0.0.1:0 --port-file "$work/port" --db "$work/server.sqlite" \
    --config "$ROOT/assets/Configs/GameConfig/GameConfig.json" --seed 1 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.1; done
[[ -s $work/port ]] || { cat "$work/server.log" >&2; exit 1; }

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
        --server "http://127.0.0.1:$(cat "$work/port")" --data-dir "$work/$name" --screenshot "$work/$name.png" \
        "$@" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
    mkdir -p "$OUT"
    convert "$work/$name.png" -strip "$OUT/$name.png"
    echo "$OUT/$name.png" >&2
}
shot home --frames 90
shot shooter --autoplay 1 --frames 1320
shot classic --autoplay 1 --mode classic --frames 400
