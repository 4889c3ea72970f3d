#!/bin/sh
# Drives the server through Neovim's own LSP client, headless, with a clean
# configuration and scratch folders for everything Neovim keeps. Exits 77,
# which CTest takes for a skip, when Neovim is missing.
#   run-nvim.sh SERVER SOURCE_FOLDER WORK_FOLDER
set -eu
server=$1
source=$2
work=$3

if ! command -v nvim >/dev/null 2>&1; then
    echo "nvim is not installed: Neovim's client is not tried"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/home" "$work/cache" "$work/state" "$work/data" "$work/config" "$work/files"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" PENNANT_LSP="$server" PENNANT_FILES="$work/files"
exec nvim --headless --clean -u NONE -c "luafile $source/nvim-client.lua"
