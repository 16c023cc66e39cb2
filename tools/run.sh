#!/usr/bin/env bash
# Builds Ruckus and starts the game; any arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

dir="$(bash "$root/tools/build.sh" | tail -n 1)"
exec "$dir/ruckus" "$@"
