#!/usr/bin/env bash
# Where the start-up's milliseconds go: runs the program RUNS times on its own
# Xvfb with the start-up trace on (MDQ20_TRACE_STARTUP), ends each run once the
# server has taken the first frame (or once the step named STEP is traced),
# and prints each step's median time since the top of main and median peak
# memory so far, and the median processor time before main.
#
#   bench/startup/profile.sh PROGRAM [RUNS] [SCALE] [STEP]
#
# SCALE 2 runs on 3840 × 2160 with Xft.dpi 192, as scripts/bench.sh does.
# STEP "accessibility module loaded", with a session bus whose accessibility
# switch is on, takes in the bridge's loading after the first frame.
set -euo pipefail
program=$1
runs=${2:-15}
scale=${3:-1}
step=${4:-taken by the server}
size=1920x1080
[ "$scale" = 2 ] && size=3840x2160
file=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$file" >/dev/null 2>&1 &
xvfb=$!
logs=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$file" "$logs"' EXIT
for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$file")"
[ "$scale" = 2 ] && xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
# One warm-up run, not counted.
for run in $(seq 0 "$runs"); do
    : >"$logs/$run"
    MDQ20_TRACE_STARTUP=1 "$program" 2>"$logs/$run" &
    pid=$!
    for _ in $(seq 1000); do grep -qF "$step" "$logs/$run" && break; sleep 0.01; done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
rm "$logs/0"
cat "$logs"/* | awk '
    /^startup/ {
        step = $0; sub(/^startup +[0-9.]+ ms +[0-9.]+ MB +/, "", step); sub(/ \(.*before\)$/, "", step)
        if (!(step in count)) order[++steps] = step
        times[step, ++count[step]] = $2
        memory[step, count[step]] = $4
        if (match($0, /\(([0-9.]+) ms of processor time before\)/)) before[++nbefore] = substr($0, RSTART + 1, RLENGTH - 1) + 0
    }
    function median(a, n, key,    i, j, v, t) {
        for (i = 1; i <= n; ++i) v[i] = key == "" ? a[i] : a[key, i]
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
        printf "processor time before main, median: %.1f ms\n", median(before, nbefore, "")
        for (i = 1; i <= steps; ++i)
            printf "%8.2f ms %6.1f MB  %s\n", median(times, count[order[i]], order[i]), median(memory, count[order[i]], order[i]), order[i]
    }'
