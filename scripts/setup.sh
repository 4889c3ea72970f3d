#!/bin/sh
# Installs what Pennant needs from Debian's archive (only what is missing),
# then configures and builds it in ./build. Used by scripts/start and
# scripts/test; run it as root or as a user who may use sudo.
set -eu

cd "$(dirname "$0")/.."

PACKAGES="g++ cmake make qt6-base-dev libgl-dev fonts-wqy-microhei xdg-utils libbenchmark-dev xvfb xauth"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "Installing packages needs root: run this as root or install sudo." >&2
        exit 1
    fi
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENNANT_BUILD_BENCH=ON
cmake --build build -j "$(nproc)"
