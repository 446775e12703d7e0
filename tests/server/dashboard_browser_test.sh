#!/usr/bin/env bash
# The operator's dashboard as a browser shows it: starts the real twofold-server on a free
# loopback port with a fresh database, plays a little of the cash protocol and posts a few
# reports, loads /dashboard in headless Chromium and checks what the page shows.
# Usage: dashboard_browser_test.sh SERVER_EXECUTABLE CONFIG_DOCUMENT
set -euo pipefail

server=$1
config=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in chromium curl; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh --test installs it)"
done

work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$server" --listen 127.0.0.1:0 --port-file "$work/port" --db "$work/server.sqlite" --config "$config" \
    --grant-chance 100 --grant-interval 0 --grant-min 1.5 --grant-max 1.5 --withdraw-threshold 3 \
    >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [[ -s $work/port ]] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start: $(cat "$work/server.log")"
    sleep 0.1
done
[[ -s $work/port ]] || fail "the server wrote no port within 10 seconds"
base="http://127.0.0.1:$(cat "$work/port")"

post() {  # path, installation id, JSON: the way the game posts it, with four zero bytes
    printf '%s\0\0\0\0' "$3" >"$work/body"
    curl -sf -X POST -H "deviceudid: $2" -H "gamePackage: com.twofold.game" --data-binary @"$work/body" \
        "$base/$1" >/dev/null || fail "POST /$1 for $2 was refused"
}
report() {  # path, text: a short report frame
    printf '%s\0\0\0\0' "$2" >"$work/body"
    curl -sf -X POST --data-binary @"$work/body" "$base/$1" >/dev/null || fail "POST /$1 was refused"
}

for player in udid-alice udid-bob; do
    post login "$player" "{\"deviceudid\":\"$player\",\"device\":\"android\",\"appversion\":\"1.0.0\"}"
done
for _ in 1 2; do
    post look/ad/v2 udid-alice '{"currentPassedID":-1}'
    post cash/v2 udid-alice '{}'
done
post look/ad/v2 udid-bob '{"currentPassedID":-1}'
post cash/trigger/v2 udid-alice \
    '{"cashNum":3,"aliPayAccount":"alice@example.com","phoneNumber":"13800138000","realName":"Alice Payee"}'
for name in EnterGame EnterGame EnterGame LoadConfig_Start '<b>bold</b>'; do
    report event "{\"eventName\":\"$name\",\"userInfo\":{\"identifier\":\"com.twofold.game\"},\"parameters\":{}}"
done
error_report() {
    printf 'APPIdentifier:com.twofold.game\nAppVersion:1.0.0\nUDID:u\nIDFA:i\nIMEI:\nTime:now\nErrorCondition:%s\nErrorStackTrace%s\n' "$1" "$2"
}
report MusicError "$(error_report 'NullReferenceException: board' 'at Board.Drop()')"
report MusicError "$(error_report 'NullReferenceException: board' 'at Board.Drop()')"
report MusicError "$(error_report '网络连接失败!' 'at Net.Send()')"

sandbox=()
[[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
timeout 90 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --dump-dom "$base/dashboard" >"$work/dom.html" 2>"$work/chromium.log" ||
    fail "chromium could not load the dashboard: $(tail -5 "$work/chromium.log")"

shows() {  # what, text the page must hold
    grep -qF -- "$2" "$work/dom.html" || fail "the dashboard does not show $1 ($2)"
}
card() {  # card id, label, value
    shows "the card $2 = $3" "id=\"$1\" style=\"--accent:"
    grep -qE "id=\"$1\"[^>]*><div class=\"label\">$2</div><div class=\"value\">$3</div>" "$work/dom.html" ||
        fail "the card '$2' does not read $3"
}
shows "its heading" "<h1>Twofold server</h1>"
card total-players Players 2
card total-events Events 5
card total-granted "Red packets granted" 3
card total-opened "Red packets opened" 2
card total-withdrawals Withdrawals 1
card total-errors "Error reports" 3
card total-waiting "Waiting to be opened" 1
shows "the balance held" "¥0.00"
shows "the events-per-hour chart" 'aria-label="Events per hour"'
shows "the red-packet chart" 'aria-label="Red packets per hour"'
shows "the events-by-name chart" 'aria-label="Events by name"'
shows "an event name with its count" "<title>EnterGame: 3</title>"
shows "a hostile event name, escaped" "&lt;b&gt;bold&lt;/b&gt;"
shows "the top error condition" "NullReferenceException: board"
shows "its report count" '<span class="badge">2</span>'
shows "the second error condition" "网络连接失败!"
shows "the withdrawing player" '<td class="num">1</td><td class="num">¥3.00</td>'
grep -qF "<b>bold</b>" "$work/dom.html" && fail "a stored text reached the page unescaped"
grep -qi "<script" "$work/dom.html" && fail "the page carries a script"
for secret in "Alice Payee" "alice@example.com" "13800138000"; do
    grep -qF "$secret" "$work/dom.html" && fail "the page shows a payee's detail: $secret"
    grep -qF "$secret" "$work/server.log" && fail "the server's log holds a payee's detail: $secret"
done
echo "The dashboard shows the players, red packets, withdrawals, events and error reports."
