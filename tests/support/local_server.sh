# For shell scripts: a twofold-server of their own on a free loopback port (never the player's
# 127.0.0.1:8787). Source it, then
#   start_local_server LOG COMMAND...   runs COMMAND (a server's command line, to which
#                                       --listen 127.0.0.1:0 and --port-file are added) and
#                                       waits until it accepts connections; sets
#                                       local_server_url, or shows LOG and fails
#   stop_local_server                   stops it; fails when it did not stop cleanly
# and call stop_local_server and remove "$local_server_dir" when the script exits.
local_server_pid=
local_server_dir=$(mktemp -d)
chmod 1777 "$local_server_dir"  # a server run as another user writes its port file in here

stop_local_server() {
    local status=0
    if [[ -n $local_server_pid ]]; then
        kill "$local_server_pid" 2>/dev/null || true
        wait "$local_server_pid" 2>/dev/null || status=$?
        local_server_pid=
    fi
    return "$status"
}

start_local_server() {
    local log=$1 port=$local_server_dir/port
    shift
    rm -f "$port"
    "$@" --listen 127.0.0.1:0 --port-file "$port" >"$log" 2>&1 &
    local_server_pid=$!
    for _ in $(seq 100); do
        [[ -s $port ]] && break
        kill -0 "$local_server_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $port ]]; then
        cat "$log" >&2
        stop_local_server || true
        return 1
    fi
    local_server_url=http://127.0.0.1:$(cat "$port")
}
