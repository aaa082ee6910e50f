#!/usr/bin/env bash
# Installs what the program needs, builds it (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target mdq20-setup -j"$(nproc)"
exec build/release/app/mdq20-setup
