#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset dev >/dev/null
cmake --build build/dev -j"$jobs"
# The release game binary alone, for the test that plays the same replays in a dev and a release build.
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target blastback
# The sound and sprite generators write their assets during the build; tests read them.
ctest --test-dir build/dev --output-on-failure -j"$jobs" --timeout 600
# The fuzz targets (clang, libFuzzer, address and undefined sanitizers), a fixed number of inputs each.
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzzers
ctest --test-dir build/fuzz --output-on-failure -j"$jobs" --timeout 900
