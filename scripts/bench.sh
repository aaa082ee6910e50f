#!/usr/bin/env bash
# Installs what the benchmarks need, builds them (Release) and runs them: the
# board's hot paths, then the photograph's decode and the start-up, each against
# its floor, printed as ratios. STARTUP_RUNS sets the start-up runs per program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMDQ_BENCH=ON >/dev/null
cmake --build build/bench --target board_bench decode_bench startup_floor startup_timer mdq20-setup -j"$(nproc)"
echo "== Load: $(uptime)"
build/bench/bench/board_bench "$@"

echo
echo "== Photograph decode, CPU time, median of 10 repetitions"
build/bench/bench/decode_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '
    $1 ~ /BM_DecodeOurs_median/ { ours = $4; unit = $5 }
    $1 ~ /BM_DecodeFloor_median/ { floor = $4 }
    END { printf "ours %.3f %s  floor (plain libjpeg) %.3f %s  ratio %.2f\n", ours, unit, floor, unit, ours / floor }'

echo
echo "== Start-up to the first complete frame"
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1920x1080x24 -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    export DISPLAY=":$display"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
fi
# On a 1920 × 1080 screen without a window manager the maximized main window
# shows the photograph at 660,384; its lowest 30 rows lie below the window of
# instructions opened at start-up. The floor fills the same rectangle.
build/bench/bench/startup_timer "${STARTUP_RUNS:-15}" 660,706,600,30 \
    Setup "jpeg:resources/board.jpg@0,322" build/bench/app/mdq20-setup \
    Floor rgb:336699 "build/bench/bench/startup_floor 1920 1080"
