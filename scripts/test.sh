#!/usr/bin/env bash
# Installs what is missing, builds Quarvix with its tests and runs every test: unit and
# widget tests headless, end-to-end tests against the real binary under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVIX_BUILD_TESTS=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure -j"$(nproc)"
