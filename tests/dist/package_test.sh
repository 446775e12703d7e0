#!/usr/bin/env bash
# The Debian packages as a player and an operator meet them, on this machine (as root): both
# installed, the game run headless from its installed path, the server's unit command line run
# as the unit's own user on a free port, then both removed (the server's database kept) and
# purged (the database gone), leaving none of their files behind. The machine is left as it was,
# also when a step fails. A running systemd is kept from starting the service (it would take the
# player's 127.0.0.1:8787) by masking the unit for the time of the test.
# Usage: package_test.sh PACKAGES-DIR   (the folder scripts/package wrote)
set -euo pipefail
packages=$(realpath "$1")
game_deb=$(ls "$packages"/twofold_*.deb)
server_deb=$(ls "$packages"/twofold-server_*.deb)
unit=/lib/systemd/system/twofold-server.service
apt=(apt-get -o DPkg::Lock::Timeout=900 -y -qq)

if [[ $(id -u) -ne 0 ]]; then
    echo "package test skipped: installing packages needs root" >&2
    exit 0
fi
if dpkg-query -W -f='${Status}' twofold twofold-server 2>/dev/null | grep -q "ok installed"; then
    echo "package test skipped: twofold or twofold-server is installed on this machine already" >&2
    exit 0
fi

. "$(dirname "$0")/../support/local_server.sh"
work=$(mktemp -d)
masked=0
cleanup() {
    stop_local_server || true
    if dpkg-query -W -f='${db:Status-Abbrev}' twofold twofold-server 2>/dev/null | grep -q '^[ir]'; then
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge twofold twofold-server >/dev/null 2>&1 || true
    fi
    ((masked)) && systemctl unmask --runtime twofold-server.service >/dev/null 2>&1
    rm -rf "$work" "$local_server_dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [[ -d /run/systemd/system ]]; then
    systemctl mask --runtime twofold-server.service >/dev/null && masked=1
fi
echo "installing $(basename "$game_deb") $(basename "$server_deb")" >&2
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$game_deb" "$server_deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "the packages do not install"; }
dpkg -L twofold twofold-server | sort -u >"$work/files"
desktop-file-validate /usr/share/applications/com.twofold.game.desktop || fail "the installed desktop entry"
# The unit as systemd reads it, and how exposed its service is (0 to 10; "OK" below 2).
systemd-analyze verify "$unit" || fail "systemd-analyze verify $unit"
systemd-analyze security --offline=true --threshold=20 "$unit" >"$work/security.log" 2>&1 ||
    { cat "$work/security.log" >&2; fail "the service is more exposed than 2.0"; }
tail -1 "$work/security.log" >&2

# The unit's command line, as systemd would run it: its user, its state folder, its options.
unit_value() { sed -n "s/^$1=//p" "$unit" | tail -1; }
user=$(unit_value User) group=$(unit_value Group) state=/var/lib/$(unit_value StateDirectory)
defaults=$(unit_value EnvironmentFile) defaults=${defaults#-}
getent passwd "$user" | grep -q ':/usr/sbin/nologin$' || fail "no system user $user without a login shell"
[[ -d $state ]] || install -d -o "$user" -g "$group" -m "$(unit_value StateDirectoryMode)" "$state"
options=$(set -a && . "$defaults" && echo "$TWOFOLD_SERVER_OPTIONS")
read -ra command <<<"$(unit_value ExecStart | sed "s|\$TWOFOLD_SERVER_OPTIONS|$options|")"
start_local_server "$work/server.log" env -i -C / PATH=/usr/sbin:/usr/bin \
    setpriv --reuid="$user" --regid="$group" --init-groups --no-new-privs -- "${command[@]}" ||
    fail "the service's command line did not start"
url=$local_server_url
curl -sf "$url/config" >/dev/null || fail "the service serves no configuration document"

# The game from its installed path, against the service.
(cd "$work" && /usr/games/twofold --headless --frames 60 --server "$url" --data-dir "$work/data") \
    >/dev/null 2>"$work/game.log" || { tail -20 "$work/game.log" >&2; fail "the installed game did not run"; }
stop_local_server || { cat "$work/server.log" >&2; fail "the service did not stop cleanly"; }
[[ $(stat -c %U "$state/twofold-server.sqlite") == "$user" ]] || fail "the service's database is not in $state"

# Removed: no file of theirs is left but the server's configuration and database; purged: none.
left() {  # the packages' files (not folders) still on disk
    while read -r path; do [[ -e $path && ! -d $path ]] && echo "$path"; done <"$work/files"
}
DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove twofold twofold-server >/dev/null 2>&1 || fail "the packages do not remove"
[[ $(left) == "$defaults" ]] || fail "removing left $(left | tr '\n' ' ')"
[[ -f $state/twofold-server.sqlite ]] || fail "removing took the server's database"
DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge twofold twofold-server >/dev/null 2>&1 || fail "the packages do not purge"
[[ -z $(left) ]] || fail "purging left $(left | tr '\n' ' ')"
for folder in "$state" /usr/share/twofold /usr/share/twofold-server; do
    [[ ! -e $folder ]] || fail "purging left $folder"
done
# Nor what installing made: the service's enablement, dpkg's own records of them.
traces=$(find /etc/systemd /var/lib/systemd /var/lib/dpkg/info -name '*twofold*' 2>/dev/null)
[[ -z $traces ]] || fail "purging left $traces"
echo "package test: installed, played, served as $user, removed and purged" >&2
