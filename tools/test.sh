#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (the program, every test program and the
# benchmarks, which are only compiled here), then the program and every test program again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (leaks inside the system's GL, window and sound libraries suppressed
# by tools/lsan-suppressions.txt), and every test. Prints each phase's time; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - start)) s"
}

phase "build" bash tools/build.sh
phase "tests" ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizers' options are the tests' environment (cmake/Tarvock.cmake).
phase "sanitizer build" bash tools/build.sh asan
phase "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j "$jobs"
