#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build directory and runs each for the given
# number of seconds (default 60): the network message decoder, then the room service's session
# and room logic under sequences of requests from several connections.
# Usage: tools/fuzz.sh [SECONDS]
#   RUCKUS_FUZZ_DIR  build directory (default build-fuzz in the checkout)
#   RUCKUS_JOBS      parallel compile jobs (default: every processor)
# Exits 0 when the time ran out without a finding, 1 when a target crashed, broke an invariant,
# hung on one input or ran out of memory (the input that did it is kept and its path printed),
# 2 on a bad argument.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "tools/fuzz.sh: SECONDS must be a positive whole number, not '$seconds'" >&2
  exit 2
fi
dir="${RUCKUS_FUZZ_DIR:-$root/build-fuzz}"
jobs="${RUCKUS_JOBS:-$(nproc)}"

bash "$root/tools/setup.sh" >&2
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRUCKUS_FUZZ=ON -DRUCKUS_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "$jobs" --target ruckus_fuzz_decoder ruckus_fuzz_seeds ruckus_fuzz_rooms

# The leak checker stops every thread with ptrace, which many CI containers forbid; it would then
# fail the run without any fault in the code. AddressSanitizer and UBSan still check each input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# Runs one target for the given seconds on its corpus; 1 when it found something.
run() {
  local name="$1" max_len="$2" corpus="$dir/$1-corpus" findings="$dir/$1-findings"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  if [ "$name" = decoder ]; then
    "$dir/fuzz/ruckus_fuzz_seeds" "$corpus"
  fi
  # One input decodes or plays out in milliseconds: 25 s on it is a hang even on a loaded
  # machine. -max_total_time bounds the run; the outer limit only guards against a fuzzer that
  # no longer answers at all.
  local status=0
  timeout --kill-after=30 "$((seconds + 300))" \
    "$dir/fuzz/ruckus_fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=25 \
    -rss_limit_mb=2048 -detect_leaks=0 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" ||
    status=$?
  if [ "$status" -ne 0 ]; then
    echo "tools/fuzz.sh: the $name target failed (exit status $status); inputs that did it:" >&2
    ls -1 "$findings" >&2 || true
    echo "Reproduce with: $dir/fuzz/ruckus_fuzz_$name <input>" >&2
    return 1
  fi
}

failed=0
run decoder 2048 || failed=1
run rooms 4096 || failed=1
exit "$failed"
