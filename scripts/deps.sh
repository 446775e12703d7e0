#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run, deploy (--deploy) and test (--test).
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates libcpp-httplib-dev libboost-dev libpq-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    libfontconfig-dev fonts-wqy-microhei
)
# --deploy: what scripts/deploy-local runs (PostgreSQL and nginx); --test: that and the test tools.
if [[ "${1:-}" == "--deploy" || "${1:-}" == "--test" ]]; then
    packages+=(postgresql nginx curl)
fi
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format chromium clang libclang-rt-14-dev)
fi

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
