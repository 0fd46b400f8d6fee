#!/usr/bin/env bash
# Installs what is missing, builds the game program (only it, not the tests or benchmarks), and runs it; arguments
# go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh default TarvockGL
exec ./build/TarvockGL "$@"
