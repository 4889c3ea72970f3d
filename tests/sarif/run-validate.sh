#!/bin/sh
# Runs pennant-check --format=sarif on every file of the corpus, one log
# each and one for all of them together, and validates the logs with ajv
# from npm, installed from package-lock.json into WORK the first time (and
# again when the lock changes). Exits 77, which CTest takes for a skip, when
# node or npm is missing.
#   run-validate.sh CHECK SOURCE_FOLDER CORPUS WORK_FOLDER
set -eu
check=$1
source=$2
corpus=$3
work=$4

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "node or npm is not installed: the SARIF logs are not validated"
    exit 77
fi
mkdir -p "$work/home" "$work/cache" "$work/logs"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache"
if ! cmp -s "$source/package-lock.json" "$work/installed-lock.json" || [ ! -d "$work/node_modules" ]; then
    cp "$source/package.json" "$source/package-lock.json" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund)
    cp "$source/package-lock.json" "$work/installed-lock.json"
fi
cp "$source/validate.mjs" "$work/"
rm -f "$work/logs/"*.sarif
for file in "$corpus"/*; do
    # Findings exit 1; only 2 (unreadable, usage) is a failure here.
    status=0
    "$check" --format=sarif "$file" >"$work/logs/$(basename "$file").sarif" || status=$?
    [ "$status" -le 1 ] || exit 1
done
status=0
"$check" --format=sarif --english "$corpus"/* >"$work/logs/all-in-english.sarif" || status=$?
[ "$status" -le 1 ] || exit 1
exec node "$work/validate.mjs" "$source/sarif-schema-2.1.0.json" "$work/logs/"*.sarif
