#!/usr/bin/env bash
# The browser build played in headless Chromium against the real twofold-server: starts the
# server on a free loopback port with a fresh database, serving the page at /play/; plays a
# shooter game by touch (play_in_browser.mjs, on puppeteer-core from the npm registry and
# Debian's Chromium); checks that the best score survived a reload and that the server saw the
# player log in and the game's event reports.
# Usage: play_in_browser_test.sh SERVER_EXECUTABLE PLAY_FOLDER [SHOTS_FOLDER]
set -euo pipefail

server=$1
play=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in chromium node npm python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh --test installs it)"
done
[[ -f $play/twofold.wasm ]] || fail "no browser build in $play (scripts/web builds it)"

# shellcheck source=../../support/puppeteer.sh
source "$here/../../support/puppeteer.sh"
modules=$(puppeteer_modules) || fail "puppeteer-core is missing"

browser_workspace "${3:-}"

"$server" --listen 127.0.0.1:0 --port-file "$work/port" --db "$work/server.sqlite" --play "$play" \
    >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [[ -s $work/port ]] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start: $(cat "$work/server.log")"
    sleep 0.1
done
[[ -s $work/port ]] || fail "the server wrote no port within 10 seconds"
url="http://127.0.0.1:$(cat "$work/port")/play/"

# The page's files as the browser needs them: types, revalidation and isolation.
headers=$(python3 - "$url" <<'PY'
import sys, urllib.request
for name, kind in (("", "text/html"), ("twofold.wasm", "application/wasm"), ("twofold.js", "text/javascript")):
    with urllib.request.urlopen(sys.argv[1] + name) as answer:
        h = answer.headers
        assert h["Content-Type"].startswith(kind), (name, h["Content-Type"])
        assert h["Cross-Origin-Opener-Policy"] == "same-origin" and h["Cross-Origin-Embedder-Policy"] == "require-corp", name
        assert h["Cache-Control"] == "no-cache" and h["ETag"], name
print("ok")
PY
) || fail "the page's files are not served as the browser needs them"

# Beside its node_modules, where Node.js finds the modules a script imports.
cp "$here/play_in_browser.mjs" "$modules/"
# The test follows the game by its lines on the browser's console, debug ones included.
stores=$(node "$modules/play_in_browser.mjs" "$url?log-level=debug" "$shots" "$work/profile") ||
    fail "the game was not played to its end in the browser (server log: $(tail -5 "$work/server.log"))"
kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
server_pid=

python3 - "$stores" "$work/server.sqlite" <<'PY' || fail "the progress or the server's records are not what a played game leaves"
import json, sqlite3, sys
stores = json.loads(sys.argv[1].strip().splitlines()[-1])
def best(file):
    row = sqlite3.connect(file).execute("SELECT value FROM prefs WHERE key = 'MAXSCORE'").fetchone()
    return row[0] if row else None
before, after = best(stores["before"]), best(stores["after"])
print(f"best score {before} before the reload, {after} after it")
assert before and before > 0, "the game over saved no best score"
assert after == before, "the best score did not survive the reload"
server = sqlite3.connect(sys.argv[2])
players = server.execute("SELECT COUNT(*) FROM players").fetchone()[0]
events = [name for (name,) in server.execute("SELECT DISTINCT name FROM events")]
print(f"the server saw {players} player(s) and the events {sorted(events)}")
assert players >= 1, "the game never logged in"
assert events, "the server received no event report"
PY
echo "$headers: the game was played in the browser and its progress survived a reload"
