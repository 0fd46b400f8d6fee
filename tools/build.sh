#!/usr/bin/env bash
# Configures and builds one configuration into build/ (or build-<name>/ for a named one).
#   tools/build.sh                 the normal build
#   tools/build.sh asan            AddressSanitizer + UndefinedBehaviorSanitizer
#   tools/build.sh tsan            ThreadSanitizer
#   tools/build.sh fuzz            libFuzzer targets, with clang
set -euo pipefail
cd "$(dirname "$0")/.."

config=${1:-default}
case "$config" in
  default) dir=build;      flags=() ;;
  asan)    dir=build-asan; flags=(-DTARVOCK_SANITIZE=ON -DTARVOCK_BUILD_BENCH=OFF) ;;
  tsan)    dir=build-tsan; flags=(-DTARVOCK_TSAN=ON -DTARVOCK_BUILD_BENCH=OFF) ;;
  fuzz)    dir=build-fuzz; flags=(-DTARVOCK_FUZZ=ON -DTARVOCK_BUILD_BENCH=OFF
                                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build.sh: unknown configuration '$config' (default, asan, tsan, fuzz)" >&2; exit 2 ;;
esac

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
cmake --build "$dir"
