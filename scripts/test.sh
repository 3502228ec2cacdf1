#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev >/dev/null
cmake --build build/dev -j"$jobs"
# The sound and sprite generators write their assets during the build; tests read them.
ctest --test-dir build/dev --output-on-failure -j"$jobs" --timeout 600
