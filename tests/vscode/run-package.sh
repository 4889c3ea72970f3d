#!/bin/sh
# Packs the extension for linux-x64 with scripts/package-vscode, as a user
# would, and checks the .vsix: manifest, contents, the client's choice of
# server and the packed server through a protocol round trip. The test's
# packages come from package-lock.json into WORK. Exits 77, which CTest
# takes for a skip, when node or npm is missing.
#   run-package.sh SOURCE_FOLDER BUILD_FOLDER VERSION WORK_FOLDER
set -eu
source=$1
build=$2
version=$3
work=$4
root=$(cd "$source/../.." && pwd)

. "$root/scripts/node-packages"
need_node "the VS Code extension is not packed"
need_node_at_least 20 "the VS Code extension is not packed (@vscode/vsce needs it)"
use_scratch_home "$work"
install_locked_packages "$source" "$work"
rm -rf "$work/vsix"
# No Windows build here: only the Linux package is checked.
vsix=$(sh "$root/scripts/package-vscode" --build "$build" --windows-build "$work/no-windows-build" --output "$work/vsix")
[ "$vsix" = "$work/vsix/pennant-rules-$version-linux-x64.vsix" ] ||
    { echo "package-vscode wrote '$vsix', not pennant-rules-$version-linux-x64.vsix"; exit 1; }
cp "$source/check-vsix.mjs" "$work/"
exec node "$work/check-vsix.mjs" "$vsix" linux-x64 "$version" "$work/unpacked"
