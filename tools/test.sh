#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (the program, every test program and the
# benchmarks, which are only compiled here), then the unit test programs and their libraries again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the unit tests. Prints each phase's time; exits non-zero on
# any failure.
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

phase "sanitizer build" bash tools/build.sh asan unit_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  phase "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit
