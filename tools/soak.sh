#!/usr/bin/env bash
# Soak run: one ruckus-server and N headless bot clients that fill rooms of one mode for M minutes.
# Prints the server's CPU and memory every 10 s, every client's summary line, and the clients'
# mean bandwidth per player.
#
# Usage: tools/soak.sh [--build DIR] [--clients N] [--minutes M] [--mode MODE] [--port PORT]
# Defaults: the build folder of tools/build.sh, 100 clients, 10 minutes, TeamFight, port 28790.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build=""
clients=100
minutes=10
mode=TeamFight
port=28790
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --clients) clients="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --mode) mode="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ -z "$build" ]]; then
  build="$(bash "$root/tools/build.sh" | tail -n 1)"
fi

work="$(mktemp -d)"
server_pid=""
client_pids=()
cleanup() {
  for pid in "${client_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# Every bot connects from this machine's one address.
"$build/ruckus-server" --port "$port" --max-clients $((clients + 16)) --max-per-address $((clients + 16)) \
  >"$work/server.log" 2>&1 &
server_pid=$!
sleep 1

seconds=$(awk -v m="$minutes" 'BEGIN { print int(m * 60) }')
for ((i = 0; i < clients; i++)); do
  # Each client keeps its own profile folder, so the players are distinct.
  mkdir -p "$work/client-$i"
  RUCKUS_DATA_DIR="$work/client-$i" RUCKUS_CONTENT_DIR="$root/content" \
    "$build/ruckus" --headless --bot --server "127.0.0.1:$port" --mode "$mode" --seconds "$seconds" \
    >"$work/client-$i.out" 2>"$work/client-$i.log" &
  client_pids+=($!)
  # Staggered starts fill one room after the other, as players arriving would.
  sleep 0.5
done

echo "soak: $clients clients, $mode, $minutes min, server pid $server_pid, logs in $work"
echo "time_s  server_cpu_%  server_rss_MiB"
start=$(date +%s)
# A client that has not finished two minutes after its time is stuck.
deadline=$((start + seconds + 120))
stuck=0
while kill -0 "$server_pid" 2>/dev/null; do
  running=0
  for pid in "${client_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      running=$((running + 1))
    fi
  done
  read -r cpu rss < <(ps -o %cpu=,rss= -p "$server_pid")
  printf '%6d  %12s  %14.1f  (%d clients running)\n' $(($(date +%s) - start)) "$cpu" "$(echo "$rss / 1024" | bc -l)" "$running"
  if [[ $running -eq 0 ]]; then
    break
  fi
  if [[ $(date +%s) -gt $deadline ]]; then
    stuck=$running
    echo "soak: $stuck clients still running two minutes after their time: stuck"
    break
  fi
  sleep 10
done
if kill -0 "$server_pid" 2>/dev/null; then
  # CPU time in clock ticks (fields 14 and 15 of the process's stat) and the peak resident size.
  read -r utime stime < <(awk '{ print $14, $15 }' "/proc/$server_pid/stat")
  ticks=$(getconf CLK_TCK)
  peak_kib=$(awk '/VmHWM/ { print $2 }' "/proc/$server_pid/status")
  elapsed=$(($(date +%s) - start))
  awk -v u="$utime" -v s="$stime" -v t="$ticks" -v e="$elapsed" -v p="$peak_kib" 'BEGIN {
    cpu = (u + s) / t
    printf "soak: server CPU %.1f s over %d s (%.1f %% of one core), peak memory %.1f MiB\n", cpu, e, 100 * cpu / e, p / 1024
  }'
fi

failed=0
for ((i = 0; i < clients; i++)); do
  if [[ $stuck -gt 0 ]]; then
    kill "${client_pids[$i]}" 2>/dev/null || true
  fi
  if ! wait "${client_pids[$i]}"; then
    failed=$((failed + 1))
  fi
done
client_pids=()
if ! kill -0 "$server_pid" 2>/dev/null; then
  echo "soak: the server is gone (crashed?); see $work/server.log"
  failed=$((failed + 1))
fi

cat "$work"/client-*.out
awk '/bot summary/ {
       for (i = 1; i <= NF; i++) {
         if ($i == "up") { up += $(i + 1) }
         if ($i == "down") { down += $(i + 1) }
       }
       n++
     }
     END { if (n > 0) printf "soak: %d summaries, mean per player: up %.1f kbit/s, down %.1f kbit/s\n", n, up / n, down / n }' \
  "$work"/client-*.out
read -r received lost reordered < <(sed -n 's/.*calls received \([0-9]*\), lost \([0-9]*\), out of order \([0-9]*\).*/\1 \2 \3/p' \
  "$work"/client-*.out | awk '{ r += $1; l += $2; o += $3 } END { print r + 0, l + 0, o + 0 }')
lost_on_the_way_in=$(grep -c 'never arrived' "$work/server.log" || true)
rooms=$(grep -c 'created the room' "$work/server.log" || true)
echo "soak: $rooms rooms; reliable calls received by the clients $received, lost $lost, out of order $reordered;" \
  "gaps seen by the server $lost_on_the_way_in"
failed=$((failed + stuck))
if [[ $lost -ne 0 || $reordered -ne 0 || $lost_on_the_way_in -ne 0 ]]; then
  failed=$((failed + 1))
fi
missing=$((clients - $(cat "$work"/client-*.out | grep -c 'bot summary' || true)))
gave_up=$(cat "$work"/client-*.out | grep -c 'bot summary.*failed' || true)
echo "soak: $gave_up clients gave up"
failed=$((failed + gave_up))
echo "soak: $failed failed exits, $missing clients without a summary"
[[ $failed -eq 0 && $missing -eq 0 ]]
