#!/usr/bin/env bash
# Installs what is missing, builds the game program and the demo data pack (not the tests or benchmarks), and runs
# the game on the demo: its working folder is build/demo/, its per-user folder the user's own (see the README).
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh default TarvockGL demo_pack
root=$(pwd)
cd build/demo
exec "$root/build/TarvockGL" "$@"
