#!/usr/bin/env bash
# The game as a player installs it from source: `cmake --install` with DESTDIR into a temporary
# folder, the prefix then moved elsewhere (the build's own paths out of reach), the game run
# headless from there against the installed server on a free port; the desktop entry, the
# AppStream metadata, the icons and the manual pages checked as the desktop and a packager do.
# Usage: install_test.sh BUILD PREFIX GAMESDIR SBINDIR DATADIR MANDIR VERSION SCREENSHOTS
set -euo pipefail
build=$1 prefix=$2 gamesdir=$3 sbindir=$4 datadir=$5 mandir=$6 version=$7 screenshots=$8

. "$(dirname "$0")/../support/local_server.sh"
work=$(mktemp -d)
cleanup() {
    stop_local_server || true
    rm -rf "$work" "$local_server_dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in curl desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh --test installs it)"
done
cd "$work"   # no ./assets here

DESTDIR=$work/stage cmake --install "$build" >/dev/null
mv "$work/stage$prefix" "$work/moved"
root=$work/moved
game=$root/$gamesdir/twofold
share=$root/$datadir
unset TWOFOLD_ASSETS

# The installed server serves the document installed beside it (marked here to tell it apart).
document=$share/twofold-server/GameConfig.json
[[ -f $document ]] || fail "no configuration document installed for the server at $document"
sed -i '0,/{/s//{"installedCopy": true,/' "$document"
start_local_server "$work/server.log" "$root/$sbindir/twofold-server" --db "$work/server.sqlite" ||
    fail "the installed server did not start"
url=$local_server_url
curl -sf "$url/config" | grep -q '"installedCopy": true' || fail "the installed server does not serve its installed document"

# The installed game runs with its installed resources.
"$game" --headless --frames 60 --seed 1 --server "$url" --data-dir "$work/data" --screenshot "$work/shot.png" \
    >/dev/null 2>"$work/game.log" || { tail -20 "$work/game.log" >&2; fail "the installed game did not run"; }
[[ $(od -An -tx1 -N8 "$work/shot.png" | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "the screenshot is no PNG"

# Without them it says where it looked, and never falls back to the source tree.
mv "$share/twofold" "$share/twofold.away"
if "$game" --headless --frames 5 --server "$url" --data-dir "$work/data" 2>"$work/missing.log"; then
    fail "the game ran without its resources"
fi
grep -qF "$share/twofold (installed beside the executable)" "$work/missing.log" &&
    grep -qF '$TWOFOLD_ASSETS (not set)' "$work/missing.log" && ! grep -q "source tree" "$work/missing.log" ||
    { cat "$work/missing.log" >&2; fail "the message does not name the places looked in"; }
TWOFOLD_ASSETS=$share/twofold.away "$game" --headless --frames 5 --server "$url" --data-dir "$work/data" 2>/dev/null ||
    fail "the game does not take its resources from TWOFOLD_ASSETS"
mv "$share/twofold.away" "$share/twofold"

# The desktop entry and the metadata pass the desktop's own validators.
desktop=$share/applications/com.twofold.game.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
metainfo=$share/metainfo/com.twofold.game.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's releases do not name version $version"
for image in $(sed -n 's|.*<image>.*/screenshots/\(.*\)</image>.*|\1|p' "$metainfo"); do
    [[ -f $screenshots/$image ]] || fail "the metadata names a screenshot $image that dist/screenshots does not hold"
done
[[ $(sed -n 's/^Exec=//p' "$desktop") == "$(basename "$game")" ]] || fail "the desktop entry's Exec is not the game"

# Its icon in every hicolor size, each as large as its folder says, and as SVG.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [[ -f $png ]] || fail "no ${size}x${size} icon"
    # The PNG header: width and height, four bytes each, from byte 16.
    [[ $(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}') == "${size}x${size}" ]] ||
        fail "$png is not ${size}x${size}"
done

# The manual pages read without warnings and describe every option --help gives.
check_page() {  # page, program
    local text
    text=$(MANWIDTH=200 man --warnings -E UTF-8 -l "$1" 2>"$work/man.log")
    [[ ! -s $work/man.log ]] || { cat "$work/man.log" >&2; fail "$1 has warnings"; }
    for option in $("$2" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "$1 does not describe $option"
    done
}
check_page "$root/$mandir/man6/twofold.6" "$game"
check_page "$root/$mandir/man8/twofold-server.8" "$root/$sbindir/twofold-server"
echo "installed, moved to $root and run from there"
