#!/bin/sh
# Colours every file given with the extension's grammar through VS Code's
# own TextMate engine (vscode-textmate and vscode-oniguruma from npm,
# installed from package-lock.json into WORK the first time and again when
# the lock changes) and compares each character's colour with the window's.
# Exits 77, which CTest takes for a skip, when node or npm is missing.
#   run-colouring.sh PENNANT_GRAMMAR GRAMMAR_FILE SOURCE_FOLDER WORK_FOLDER FILE...
set -eu
tool=$1
grammar=$2
source=$3
work=$4
shift 4

. "$source/../../scripts/node-packages"
need_node "the grammar is not compared with the window's colouring"
use_scratch_home "$work"
install_locked_packages "$source" "$work"
# Beside node_modules, where node looks for the packages it imports.
cp "$source/colouring.mjs" "$work/"
exec node "$work/colouring.mjs" "$tool" "$grammar" "$@"
