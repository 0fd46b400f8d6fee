#!/usr/bin/env bash
# Writes a windowed tarvock.cfg into the per-user folder (the one the game reads: $TARVOCK_USER_DIR, else
# $XDG_DATA_HOME/TarvockZelbo, else ~/.local/share/TarvockZelbo), building the settings writer first.
#   tools/windowed-config.sh [width height]     1280 x 720 when not given
set -euo pipefail
cd "$(dirname "$0")/.."
width=${1:-1280}
height=${2:-720}
folder=${TARVOCK_USER_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/TarvockZelbo}
bash tools/build.sh default tarvock_data >/dev/null
mkdir -p "$folder"
./build/tools/data/tarvock_data config "$folder/tarvock.cfg" 0 "$width" "$height" 1
echo "wrote $folder/tarvock.cfg: $width x $height, windowed"
