#!/bin/sh
# Installs what Pennant needs from Debian's archive (only what is missing),
# then configures ./build and builds one target in it: the one named as the
# first argument (scripts/start builds "programs"), or everything. Used by
# scripts/start and scripts/test; run it as root or as a user who may use
# sudo.
set -eu

cd "$(dirname "$0")/.."
target=${1:-all}

PACKAGES="g++ cmake make qt6-base-dev qt6-translations-l10n libgl-dev fonts-wqy-microhei xdg-utils libbenchmark-dev xvfb xauth"
# The install and package checks: the desktop's validators and the .deb tools.
PACKAGES="$PACKAGES desktop-file-utils appstream dpkg-dev file lintian"
# The language server's clients in its tests: Neovim, and node with npm for
# Microsoft's protocol packages. A node from elsewhere that brings its own
# npm is kept; Debian's npm would conflict with it.
PACKAGES="$PACKAGES neovim"
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"

say() {
    echo "pennant: $*"
}

# shellcheck disable=SC2086
sh scripts/install-missing $PACKAGES

say "configuring the build in ./build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENNANT_BUILD_BENCH=ON >/dev/null
if [ "$target" = programs ]; then
    say "building the editor and its command-line tools (the first build takes a few minutes)"
else
    say "building everything: the programs, the tests and the benchmarks"
fi
cmake --build build -j "$(nproc)" --target "$target"
