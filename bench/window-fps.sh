#!/usr/bin/env bash
# Frame rate of the game played in a window under Xvfb: an offline TeamFight in Dust with 13
# computer fighters at 1280x720, the FPS counter on, for a while; prints the median and range of
# the trace's once-a-second counts and the machine's load.
# Usage: bench/window-fps.sh [--cores LIST] [--seconds N] [GAME ARGS...]   (e.g. --render-scale 1)
# Needs Xvfb; starts build/ruckus, or $RUCKUS_EXE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores=0,1
seconds=35
while [[ $# -gt 0 ]]; do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
exe=${RUCKUS_EXE:-$root/build/ruckus}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
display=":$(tr -dc 0-9 <"$work/display")"
RUCKUS_DATA_DIR=$work/data DISPLAY=$display SDL_AUDIODRIVER=dummy taskset -c "$cores" "$exe" \
  --mode TeamFight --map Dust --fighters 13 --fps --trace "$work/trace.jsonl" "$@" >"$work/game.log" 2>&1 &
game=$!
sleep "$seconds"
load=$(cut -d' ' -f1 /proc/loadavg)
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
grep -h "scene is drawn\|scene's scale" "$work/game.log" | sed 's/^/  /' || true
# The first seconds load the match; the counts from then on.
python3 - "$work/trace.jsonl" "$load" "$cores" <<'PY'
import json, statistics, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
fps = [l["fps"] for l in lines[5:] if l.get("fps")]
print(f"cores {sys.argv[3]}: median {statistics.median(fps):.1f} fps ({min(fps):.0f} to {max(fps):.0f}) "
      f"over {len(fps)} s, load average {sys.argv[2]}")
PY
rm -rf "$work"
