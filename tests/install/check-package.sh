#!/bin/sh
# Builds the .deb as `cpack -G DEB` does and checks what apt would see: the
# package's version, the run-time packages named by hand beside the Qt
# libraries the library scan found, every installed file under /usr, and
# what lintian says.
# Usage: check-package.sh BUILD-FOLDER VERSION
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
version=$2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/pennant_"$version"_*.deb)

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

dpkg-deb --info "$deb" >"$out/info"
grep -qx " Version: $version" "$out/info" || fail "the package is not version $version"
depends=$(sed -n 's/^ Depends: //p' "$out/info")
for package in qt6-qpa-plugins fonts-wqy-microhei xdg-utils qt6-translations-l10n libqt6widgets6; do
    echo "$depends" | grep -q "\(^\|, \)$package\( \|,\|$\)" || fail "does not depend on $package: $depends"
done

dpkg-deb --contents "$deb" | awk '{ print $NF }' >"$out/contents"
grep -v '^#' "$here/installed-files.txt" | while read -r file; do
    grep -qx "./usr/$file" "$out/contents" || echo "$file"
done >"$out/missing"
[ ! -s "$out/missing" ] || fail "not in the package: $(tr '\n' ' ' <"$out/missing")"

# Debian's own checker: no error and no warning.
if command -v lintian >/dev/null 2>&1; then
    lintian --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1 || true
    if grep -E '^[EW]: ' "$out/lintian" >"$out/lintian-faults"; then
        fail "lintian: $(cat "$out/lintian-faults")"
    fi
else
    fail "lintian is not installed (scripts/setup.sh installs it)"
fi
exit $status
