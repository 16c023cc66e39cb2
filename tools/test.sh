#!/usr/bin/env bash
# Builds Ruckus and runs the whole test suite. Usage: tools/test.sh [--sanitize]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

dir="$(bash "$root/tools/build.sh" "$@" | tail -n 1)"
# The leak checker's exit scan crashes on the threads of Mesa's software GL driver, which the
# render tests start; AddressSanitizer and UndefinedBehaviorSanitizer still check every test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
