# For shell scripts that drive headless Chromium: puppeteer-core from the npm registry, installed
# once per version in the browser build's cache folder. Source it, then
#   puppeteer_modules   prints the folder whose node_modules hold puppeteer-core (a script run by
#                       Node.js from that folder finds it), installing it first when missing;
#                       fails with a message when npm cannot install it
puppeteer_version=24.10.0

puppeteer_modules() {
    local modules=${TWOFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/twofold-web}/npm-puppeteer-core-$puppeteer_version
    if [[ ! -f $modules/node_modules/puppeteer-core/package.json ]]; then
        mkdir -p "$modules"
        echo "{\"private\": true, \"dependencies\": {\"puppeteer-core\": \"$puppeteer_version\"}}" >"$modules/package.json"
        (cd "$modules" && npm install --no-package-lock --no-audit --no-fund --loglevel=error >&2) || {
            echo "npm could not install puppeteer-core $puppeteer_version" >&2
            return 1
        }
    fi
    echo "$modules"
}

#   browser_workspace [SHOTS]
#                       makes a fresh folder $work with Chromium's profile in $work/profile, the
#                       screenshots' folder $shots (SHOTS, else $work/shots) and an empty
#                       $server_pid; at exit the server of $server_pid, if one was started, is
#                       stopped and $work removed
browser_workspace() {
    work=$(mktemp -d)
    shots=${1:-$work/shots}
    mkdir -p "$shots" "$work/profile"
    server_pid=
    trap browser_workspace_cleanup EXIT
}

browser_workspace_cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
