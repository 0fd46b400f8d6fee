#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the program, its demo data, the tools, every test program
# and the benchmarks (which are only compiled here) with clang under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (leaks inside the system's GL, window and sound libraries suppressed by tools/lsan-suppressions.txt),
# and every test, unit, gl and e2e, once, in that build. One build only: a second, normal one compiled the same code
# again for a sixth of the run on 2 cores.
# Prints each phase's time and CPU time; exits non-zero on any failure, a warning of the build among them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

# Sets cpu to the CPU seconds (user and system) of every command this script has waited for so far: `times` in
# this shell itself, since a subshell counts only its own children.
cpu_seconds() {
  times >"$cpu_file"
  cpu=$(awk 'NR == 2 { s = 0; for (i = 1; i <= 2; ++i) { split($i, t, "m"); sub("s", "", t[2]); s += t[1] * 60 + t[2] }
                       printf "%d", s }' "$cpu_file")
}
cpu_file=$(mktemp)
build_log=$(mktemp)
trap 'rm -f "$cpu_file" "$build_log"' EXIT

phase() {
  local name=$1 start=$SECONDS before
  shift
  cpu_seconds
  before=$cpu
  "$@"
  cpu_seconds
  echo "test.sh: $name took $((SECONDS - start)) s ($((cpu - before)) s of CPU)"
}

# No compiler or linker warning is let through. A clean clone (CI's) compiles every file and so shows every
# warning; a later run counts those of the files it compiles again.
sanitizer_build() { bash tools/build.sh asan 2>&1 | tee "$build_log"; }
phase "sanitizer build" sanitizer_build
warnings=$(grep -c 'warning:' "$build_log" || true)
if [ "$warnings" -ne 0 ]; then
  grep 'warning:' "$build_log" >&2
  echo "test.sh: $warnings warning lines in the build; there must be none" >&2
  exit 1
fi
# The sanitizers' options are the tests' environment (cmake/Tarvock.cmake). Twice as many test processes as cores:
# the gl and e2e programs spend much of their time waiting on the GL driver's threads and on the programs they start.
phase "sanitizer tests" ctest --test-dir build-asan --output-on-failure --test-output-size-failed 200000 \
  --test-output-truncation middle -j "$((jobs * 2))"
