#!/usr/bin/env bash
# Builds the network message decoder's fuzz target with clang in its own build directory and
# runs it for the given number of seconds (default 60). Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
dir="$root/build-fuzz"

bash "$root/tools/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DRUCKUS_FUZZ=ON -DRUCKUS_BENCH=OFF >/dev/null
cmake --build "$dir" --target ruckus_fuzz_decoder ruckus_fuzz_seeds
corpus="$dir/decoder-corpus"
mkdir -p "$corpus"
"$dir/fuzz/ruckus_fuzz_seeds" "$corpus"
"$dir/fuzz/ruckus_fuzz_decoder" -max_total_time="$seconds" -max_len=2048 -timeout=10 \
  -print_final_stats=1 "$corpus"
