#!/usr/bin/env bash
# Configures and builds one configuration into build/ (or build-<name>/ for a named one): every target, or only
# the targets named after the configuration.
#   tools/build.sh                       the normal build, every target
#   tools/build.sh default TarvockGL     the normal build, only the game program
#   tools/build.sh asan [unit_tests]     AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, everything,
#                                        the benchmarks too (what CI builds and runs the tests in; unit_tests: only
#                                        the unit test programs and their libraries), with clang: the same build
#                                        took GCC more than twice the CPU time
#   tools/build.sh tsan                  ThreadSanitizer
#   tools/build.sh fuzz                  libFuzzer targets, with clang
#   tools/build.sh release               Release (NDEBUG, asserts off), the program and the benchmarks, no tests,
#                                        with clang and ThinLTO: the whole game frame takes about an eighth
#                                        less than compiled file by file
set -euo pipefail
cd "$(dirname "$0")/.."

config=${1:-default}
targets=("${@:2}")
case "$config" in
  default) dir=build;         flags=() ;;
  asan)    dir=build-asan;    flags=(-DTARVOCK_SANITIZE=ON -DTARVOCK_BUILD_BENCH=ON
                                     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  tsan)    dir=build-tsan;    flags=(-DTARVOCK_TSAN=ON -DTARVOCK_BUILD_BENCH=OFF) ;;
  fuzz)    dir=build-fuzz;    flags=(-DTARVOCK_FUZZ=ON -DTARVOCK_BUILD_BENCH=OFF
                                     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  release) dir=build-release; flags=(-DCMAKE_BUILD_TYPE=Release -DTARVOCK_BUILD_TESTS=OFF -DTARVOCK_BUILD_BENCH=ON
                                     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                                     -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON) ;;
  *) echo "build.sh: unknown configuration '$config' (default, asan, tsan, fuzz, release)" >&2; exit 2 ;;
esac

# A release build configured before it used clang and ThinLTO is configured again: its benchmarks would measure
# other code than the figures in docs/benchmarks.md.
if [ "$config" = release ] && [ -f "$dir/CMakeCache.txt" ] &&
   ! grep -q '^CMAKE_INTERPROCEDURAL_OPTIMIZATION:[A-Z]*=ON' "$dir/CMakeCache.txt"; then
  echo "build.sh: $dir/ was configured without clang and ThinLTO; configuring it again" >&2
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" "$dir/build.ninja"
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$dir"
else
  cmake --build "$dir" --target "${targets[@]}"
fi
