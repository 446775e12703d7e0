#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run, deploy and test.
# As root it runs apt-get; otherwise it prints the exact command and stops.
#   scripts/deps.sh            to build and play
#   scripts/deps.sh --deploy   also to run scripts/deploy-local (PostgreSQL and nginx)
#   scripts/deps.sh --test     also to test (and to build and test the browser version, the
#                              deployment and the Debian packages)
#   scripts/deps.sh --package  also to build the Debian packages (scripts/package)
#   scripts/deps.sh --web      only what the browser build needs
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates libcpp-httplib-dev libboost-dev libpq-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    libfontconfig-dev fonts-wqy-microhei help2man
)
# Building the Debian packages (scripts/package).
package_tools=(dpkg-dev debhelper lintian)
# The browser build (scripts/web): emscripten with its clang and Node.js, tclsh for SQLite's
# own source build, and the font the page packages. The deployment (scripts/deploy-local):
# PostgreSQL 15 and nginx.
web=(emscripten tcl ninja-build cmake nlohmann-json3-dev fonts-wqy-microhei)
deploy=(postgresql nginx curl)
case "${1:-}" in
    --test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format chromium clang libclang-rt-14-dev
                       desktop-file-utils appstream man-db "${package_tools[@]}" "${web[@]}" "${deploy[@]}")
            # npm fetches the browser test's DevTools client; a Node.js of another origin brings its own.
            command -v npm >/dev/null || packages+=(npm) ;;
    --package) packages+=("${package_tools[@]}") ;;
    --web) packages=("${web[@]}") ;;
    --deploy) packages+=("${deploy[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
