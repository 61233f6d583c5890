#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the optimised build and
# once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps --test
jobs=$(nproc 2>/dev/null || echo 2)
for kind in release sanitize; do
  echo "== $kind build"
  scripts/build "$kind" --tests
  echo "== $kind tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "build/$kind" --output-on-failure --no-tests=error -j "$jobs" --timeout 300
done
echo "== all tests passed"
