#!/usr/bin/env bash
# Installs what is missing, builds Quarvix (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUARVIX_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target quarvix -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quarvix needs a graphical display, and none is set (DISPLAY is empty)." >&2
  echo "Start it inside a desktop session, or under a virtual X server:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' build/release/quarvix" >&2
  exit 1
fi
exec build/release/quarvix
