#!/usr/bin/env bash
# Times tovrin-scan --delay 0 over 2000 numbers of the local demo site beside curl fetching the
# same 2000 addresses with URL globbing (one connection, bodies discarded):
#   curl -s "http://127.0.0.1:PORT/[1-2000]" -o /dev/null
# in alternating rounds (the order of the sides swapped every round, so that neither always runs
# on the heels of the other), and prints for each side the median wall time with the fastest and
# slowest round, the median processor time of the program itself (user + system; the demo site's
# own time is not in it), and the ratio of the medians in pages per second (target: scan >= 1.0 x
# curl), and the median of the rounds' own ratios (each round's curl time over its scan time: on a
# machine whose load comes and goes, the two sides of one round met the same load). Every round's
# log must be the same bytes. The load average is printed before and after: the machine is shared,
# and a busy one changes both sides' times.
#   bench/scanner/scan-vs-curl.sh [BUILD_DIR]
# ROUNDS=N sets the rounds (default 9). BEFORE=/path/to/an/older/tovrin-scan runs that binary in
# the same rounds too, for a before/after figure from one run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-${TOVRIN_BUILD_DIR:-build}}
count=2000
cmake --build "$build" --target tovrin-scan tovrin-demo-site >/dev/null

exec {demo_out}< <(exec "$build/tools/demo-site/tovrin-demo-site" --port 0 --newest "$count")
demo_pid=$!
work=$(mktemp -d)
trap 'kill $demo_pid 2>/dev/null || true; rm -rf "$work"' EXIT
read -r port <&"$demo_out"
host="127.0.0.1:$port"
export no_proxy="127.0.0.1,localhost${no_proxy:+,$no_proxy}"

# Processor time of the finished children so far, in seconds (the second line of bash's `times`,
# which must run in this shell, not in a subshell of its own).
children_cpu() {
  times >"$work/times"
  awk 'NR == 2 { for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } print s }' "$work/times"
}
# Runs a command, appending its wall time to walls[side] and its processor time to cpus[side].
declare -A walls cpus
timed() {
  local side=$1
  shift
  local c0 w0 w1 c1
  children_cpu >"$work/cpu0"
  w0=$EPOCHREALTIME
  "$@" >/dev/null
  w1=$EPOCHREALTIME
  children_cpu >"$work/cpu1"
  c0=$(<"$work/cpu0")
  c1=$(<"$work/cpu1")
  walls[$side]+="$(awk -v a="$w0" -v b="$w1" 'BEGIN { print b - a }') "
  cpus[$side]+="$(awk -v a="$c0" -v b="$c1" 'BEGIN { print b - a }') "
}

# Warm-up so that every side meets a warm server.
curl -s "http://$host/[1-50]" -o /dev/null

sides=(curl tovrin-scan)
commands=("curl" "$build/app/tovrin-scan")
if [[ -n "${BEFORE:-}" ]]; then
  sides+=(before)
  commands+=("$BEFORE")
fi
run_side() {
  local k=$1 r=$2
  if ((k == 0)); then
    timed "${sides[k]}" curl -s "http://$host/[1-$count]" -o /dev/null
  else
    timed "${sides[k]}" "${commands[k]}" --host "$host" --delay 0 --quiet --log "$work/log-$k-$r.txt" 1 "$count"
  fi
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rounds=${ROUNDS:-9}
for ((r = 0; r < rounds; r++)); do
  if ((r % 2 == 0)); then
    for ((k = 0; k < ${#sides[@]}; k++)); do run_side "$k" "$r"; done
  else
    for ((k = ${#sides[@]} - 1; k >= 0; k--)); do run_side "$k" "$r"; done
  fi
done
for f in "$work"/log-*.txt; do
  cmp -s "$f" "$work/log-1-0.txt" || { echo "the logs of the rounds differ: $f" >&2; exit 1; }
done
lines=$(($(wc -l <"$work/log-1-0.txt") - 1))
sorted() { printf '%s\n' "$@" | sort -g; }
median() { sorted "$@" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
fastest() { sorted "$@" | head -1; }
slowest() { sorted "$@" | tail -1; }

echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg); $rounds alternating rounds, medians"
echo "curl -s \"http://$host/[1-$count]\" -o /dev/null"
# shellcheck disable=SC2086
curl_median=$(median ${walls[curl]})
# Each round's curl time over the same round's time of side.
round_ratios() {
  # shellcheck disable=SC2086
  paste <(printf '%s\n' ${walls[curl]}) <(printf '%s\n' ${walls[$1]}) | awk '{ print $1 / $2 }'
}
for side in "${sides[@]}"; do
  # shellcheck disable=SC2086,SC2046
  awk -v n="$count" -v c="$curl_median" -v s="$(median ${walls[$side]})" -v lo="$(fastest ${walls[$side]})" \
      -v hi="$(slowest ${walls[$side]})" -v cpu="$(median ${cpus[$side]})" -v side="$side" -v l="$lines" \
      -v paired="$(median $(round_ratios "$side"))" 'BEGIN {
    printf "  %-12s %d pages in %.3f s (%.3f to %.3f) = %5.0f pages/s, processor %.3f s",
           side ":", n, s, lo, hi, n / s, cpu
    if (side == "curl")
      printf " (URL globbing)\n"
    else
      printf "; %d log lines; scan/curl %.2f, by rounds %.2f (target >= 1.00)\n", l, (n / s) / (n / c), paired
  }'
done
