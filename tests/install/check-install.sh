#!/bin/sh
# Installs the build into a temporary prefix and checks it as a desktop and
# a user would find it: every file in place, the desktop entry and the
# AppStream metadata accepted by their validators, each icon of its size,
# the installed programs telling the version CMake set.
# Usage: check-install.sh BUILD-FOLDER VERSION
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
version=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

grep -v '^#' "$here/installed-files.txt" | while read -r file; do
    [ -f "$prefix/$file" ] || echo "$file"
done >"$prefix/missing"
[ ! -s "$prefix/missing" ] || fail "not installed: $(tr '\n' ' ' <"$prefix/missing")"

for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.pennant.Pennant.png"
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG"
done

desktop-file-validate "$prefix/share/applications/org.pennant.Pennant.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.pennant.Pennant.metainfo.xml" ||
    fail "appstreamcli validate"
for program in pennant pennant-organise pennant-check pennant-lsp; do
    said=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version) ||
        fail "$program --version failed"
    [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
done
exit $status
