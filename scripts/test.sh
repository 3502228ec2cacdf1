#!/usr/bin/env bash
# What CI runs: installs what is missing, then builds and tests with both compilers, warnings as
# errors:
#   1. GCC dev build of everything, and every test through CTest;
#   2. the clang release game binary, which the replay tests play against the GCC dev build, so
#      one run checks that the two compilers and both optimisation levels simulate alike;
#   3. the web build (WebAssembly, scripts/web.sh) and its tests in headless Chromium: level 1
#      played by touch, every level against the native game, the page's analytics;
#   4. the clang address and undefined-behaviour sanitizer build, its tests and the libFuzzer
#      targets, which share that tree so clang compiles the sources once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests --web
jobs=$(nproc 2>/dev/null || echo 2)
stage() { echo "== $1 (at ${SECONDS}s)"; }

stage "GCC dev build"
cmake --preset dev >/dev/null
cmake --build build/dev -j"$jobs"

stage "clang release game binary"
cmake --preset release-clang >/dev/null
cmake --build build/release-clang -j"$jobs" --target blastback
export BLASTBACK_RELEASE_BINARY="$PWD/build/release-clang/bin/blastback"

# The sound and sprite generators write their assets during the build; tests read them.
stage "GCC dev tests"
ctest --test-dir build/dev --output-on-failure -j"$jobs" --timeout 600

# The wasm libraries come from the dependency cache outside the clone, built there once per machine.
stage "web build and browser tests"
BLASTBACK_JOBS="$jobs" bash scripts/web.sh --test

stage "clang sanitizer build"
cmake --preset asan-clang >/dev/null
cmake --build build/asan-clang -j"$jobs"

# Every test but the sweeps that replay every stored level, which the dev run above plays already
# and which would take most of the time under the sanitizers; one replay of the game scene stays
# (ReplayTest.TheSameReplayEndsTheSameWayTwice). The fuzz targets run here too, a fixed number of
# inputs each.
stage "clang sanitizer tests and fuzz targets"
SWEEPS="EveryStoredSolutionWinsItsLevel|ADevAndAReleaseBuildPlayTheSameReplayAlike"
SWEEPS+="|ASolutionPlaysTheSameFromThePreloaderAsStraightInTheGameScene"
ctest --test-dir build/asan-clang --output-on-failure -j"$jobs" --timeout 900 \
  -E "^ReplayTest\.($SWEEPS)\$|LevelSkillTest"

stage "done"
