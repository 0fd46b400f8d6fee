#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec ./build/TarvockGL "$@"
