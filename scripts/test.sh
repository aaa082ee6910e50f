#!/usr/bin/env bash
# Installs what the tests need, builds everything with the address and
# undefined-behaviour sanitizers, and runs the whole suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DMDQ_TESTS=ON -DMDQ_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
# The fuzz targets, built by clang with libFuzzer and the sanitizers, each run
# for a bounded time; a finding is left in build/fuzz/fuzz-findings.
CXX=clang++-16 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMDQ_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target fuzzers
ctest --test-dir build/fuzz --output-on-failure -j"$(nproc)"
