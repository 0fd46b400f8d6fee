#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing. Idempotent and quiet.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache lld pkg-config clang libclang-rt-14-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri
  libopenal-dev libvorbis-dev liblua5.2-dev libtinyxml-dev libsfml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
