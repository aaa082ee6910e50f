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
