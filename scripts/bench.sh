#!/usr/bin/env bash
# Installs what the benchmarks need, builds them (Release) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DMDQ_BENCH=ON >/dev/null
cmake --build build/bench --target board_bench -j"$(nproc)"
build/bench/bench/board_bench "$@"
