#!/usr/bin/env bash
# Configures and builds Ruckus. Usage: tools/build.sh [--sanitize] [build-dir]
# RUCKUS_JOBS limits the parallel compile jobs (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sanitize=OFF
dir="$root/build"
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=ON; dir="$root/build-asan" ;;
    *) dir="$arg" ;;
  esac
done

# Progress and errors go to standard error; the last line on standard output is the build folder.
bash "$root/tools/setup.sh" >&2
cmake -S "$root" -B "$dir" -G Ninja -DRUCKUS_WERROR=ON -DRUCKUS_SANITIZE="$sanitize" >&2
cmake --build "$dir" --parallel "${RUCKUS_JOBS:-$(nproc)}" >&2
echo "$dir"
