#!/bin/sh
# Replays the golden transcripts against the server through Microsoft's
# protocol packages, installed from package-lock.json into WORK the first
# time (and again when the lock changes). Exits 77, which CTest takes for a
# skip, when node or npm is missing.
#   run-transcripts.sh SERVER SOURCE_FOLDER WORK_FOLDER
set -eu
server=$1
source=$2
work=$3
shift 3

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "node or npm is not installed: the transcripts are not replayed"
    exit 77
fi
mkdir -p "$work/home" "$work/cache" "$work/state" "$work/data"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
if ! cmp -s "$source/package-lock.json" "$work/installed-lock.json" || [ ! -d "$work/node_modules" ]; then
    cp "$source/package.json" "$source/package-lock.json" "$work/"
    (cd "$work" && npm install --no-audit --no-fund)
    cp "$source/package-lock.json" "$work/installed-lock.json"
fi
# Beside node_modules, where node looks for the packages it imports.
cp "$source/replay.mjs" "$work/"
exec node "$work/replay.mjs" "$server" "$source/transcripts" "$@"
