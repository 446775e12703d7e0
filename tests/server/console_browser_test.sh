#!/usr/bin/env bash
# The operator's console as a browser shows it and as the operator uses it: writes a made-up
# history of 35 days into a fresh database (twofold-history), starts the real twofold-server on a
# free loopback port, plays a little of the cash protocol and posts a few reports, then drives
# headless Chromium (console_browser.mjs, on puppeteer-core): every view with its charts and
# tables; signing in with the token the server printed; editing a field and the tip condition,
# previewing and publishing them, a bad condition refused with the evaluator's message, a version
# restored, a bucket added and rolled out. Between the steps it checks /config. Then the game
# starts headless against the server and takes the published configuration, and changes that do
# not come from the signed-in operator's page are refused.
# Usage: console_browser_test.sh SERVER HISTORY CONFIG_DOCUMENT [GAME [SHOTS_FOLDER]]
set -euo pipefail

server=$1
history=$2
config=$3
game=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in chromium curl node npm python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh --test installs it)"
done
# shellcheck source=../support/puppeteer.sh
source "$here/../support/puppeteer.sh"
modules=$(puppeteer_modules) || fail "puppeteer-core is missing"

browser_workspace "${5:-}"

"$history" --db "$work/server.sqlite" --days 35 --devices-per-day 6 --seed 3 >"$work/history.log" ||
    fail "no history was written: $(cat "$work/history.log")"
"$server" --listen 127.0.0.1:0 --port-file "$work/port" --db "$work/server.sqlite" --config "$config" \
    --grant-chance 100 --grant-interval 0 --grant-min 1.5 --grant-max 1.5 --withdraw-threshold 3 \
    --ecpm rewarded=40,interstitial=20,banner=2,splash=30 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [[ -s $work/port ]] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start: $(cat "$work/server.log")"
    sleep 0.1
done
[[ -s $work/port ]] || fail "the server wrote no port within 10 seconds"
base="http://127.0.0.1:$(cat "$work/port")"
token=$(sed -n "s/^twofold-server: operator's token \([0-9a-f]\{64\}\)$/\1/p" "$work/server.log")
[[ -n $token ]] || fail "the server printed no operator's token: $(cat "$work/server.log")"

post() {  # path, installation id, JSON: the way the game posts it, with four zero bytes
    printf '%s\0\0\0\0' "$3" >"$work/body"
    curl -sf -X POST -H "deviceudid: $2" -H "gamePackage: com.twofold.game" --data-binary @"$work/body" \
        "$base/$1" >/dev/null || fail "POST /$1 for $2 was refused"
}
report() {  # path, text: a short report frame
    printf '%s\0\0\0\0' "$2" >"$work/body"
    curl -sf -X POST --data-binary @"$work/body" "$base/$1" >/dev/null || fail "POST /$1 was refused"
}
post login udid-alice-0123456789abcdef '{"deviceudid":"udid-alice-0123456789abcdef","device":"android","deviceidfa":"alice","appversion":"1.0.0"}'
post look/ad/v2 udid-alice-0123456789abcdef '{"currentPassedID":-1}'
post cash/v2 udid-alice-0123456789abcdef '{}'
post look/ad/v2 udid-alice-0123456789abcdef '{"currentPassedID":-1}'
post cash/v2 udid-alice-0123456789abcdef '{}'
post cash/trigger/v2 udid-alice-0123456789abcdef \
    '{"cashNum":3,"aliPayAccount":"alice@example.com","phoneNumber":"13800138000","realName":"Alice Payee"}'
report event '{"eventName":"<b>bold</b>","userInfo":{"idfa":"alice"},"parameters":{"position":"<i>x</i>"}}'
printf 'APPIdentifier:com.twofold.game\nAppVersion:1.0.2\nUDID:u\nIDFA:alice\nIMEI:\nTime:now\nErrorCondition:<img src=x>\nErrorStackTraceat void core::Board::Drop() (src/core/board/Board.cpp:12)\n' >"$work/error"
report MusicError "$(cat "$work/error")"

curl -sf "$base/config" >"$work/config-1.json" || fail "GET /config failed"
cp "$here/console_browser.mjs" "$modules/"
node "$modules/console_browser.mjs" "$base" "$token" "$shots" "$work/profile" >"$work/browser.log" 2>&1 ||
    fail "the console did not do what the operator asked: $(tail -20 "$work/browser.log")"
cat "$work/browser.log"

# Served at the end: the edit restored again, with the second bucket rolled out beside it.
curl -sf "$base/config" >"$work/config-now.json"
python3 - "$work/config-1.json" "$work/config-now.json" <<'PY' || fail "the configuration served now is not what the console published"
import json, sys
first, now = (json.load(open(f)) for f in sys.argv[1:3])
entries = now["configs"]
assert [e["userLabel"] for e in entries] == ["Spring", "UserA"], entries
assert [e["labelRatio"] for e in entries] == [90, 10], "the rollout's shares"
assert entries[0]["continueCount"] == 3 and entries[0]["tipCondition"] == "currentLevel >= 2 && RAND < 30"
print("served now: buckets", [(e["userLabel"], e["labelRatio"]) for e in entries])
PY

# The game's next start takes the configuration the console published.
if [[ -n $game ]]; then
    "$game" --headless --autoplay 1 --data-dir "$work/game" --server "$base" >"$work/game.log" 2>&1 ||
        fail "the game did not start against the server: $(tail -5 "$work/game.log")"
    grep -q "UserLabel:Spring" "$work/game/twofold.log" ||
        fail "the game did not take the published configuration: $(grep -m3 UserLabel "$work/game/twofold.log")"
    grep -q "key=currentLevel" "$work/game/twofold.log" || fail "the game did not evaluate the published tip condition"
    echo "the game's next start took the published bucket Spring and its tip condition"
fi

# Changes that do not come from the signed-in operator's page are refused and change nothing.
refused() {  # what, curl arguments...
    local what=$1 status
    shift
    status=$(curl -s -o "$work/refused.html" -w '%{http_code}' -X POST "$@")
    [[ $status == 403 ]] || fail "$what was not refused (status $status)"
}
form_key=$(sed -n 's/.*name="form_key" value="\([0-9a-f]*\)".*/\1/p' "$work/profile/config-page.html" | head -1)
cookie=$(cat "$work/profile/cookie")
refused "a restore without the operator's cookie" -d "form_key=$form_key&version=1&base=1" "$base/dashboard/config/restore"
refused "a restore without the form key" -H "Cookie: $cookie" -d "version=1&base=1" "$base/dashboard/config/restore"
refused "a restore from another site" -H "Cookie: $cookie" -H "Origin: https://attacker.example" \
    -d "form_key=$form_key&version=1&base=1" "$base/dashboard/config/restore"
refused "a sign-in with a wrong token" -d "token=0000" "$base/dashboard/signin"
status=$(curl -s -o /dev/null -w '%{http_code}' -H "Host: attacker.example" "$base/dashboard/config")
[[ $status == 403 ]] || fail "the console was served to a renamed host (status $status)"
curl -sf "$base/config" | cmp -s - "$work/config-now.json" || fail "a refused change changed the configuration"

for secret in "Alice Payee" "alice@example.com" "13800138000" "udid-alice-0123456789abcdef" "$token"; do
    grep -rqF "$secret" "$work/profile/pages" && fail "a page shows what it must not: $secret"
    grep -qF "$secret" <(sed '/operator.s token/d' "$work/server.log") && fail "the server's log holds $secret"
done
echo "The console shows the numbers and the configuration, and only its signed-in operator changes them."
