#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Without a display the game runs off-screen for a few seconds and writes screenshots to out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build build/release -j"$jobs" --target blastback
# Each preset builds its own binary (build/<preset>/bin); build/bin/blastback is the one to play.
mkdir -p build/bin
ln -sfn ../release/bin/blastback build/bin/blastback
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/blastback "$@"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running off-screen instead."
mkdir -p out
build/bin/blastback --offscreen --frames 420 \
  --screenshot 60:out/preloader.png --screenshot 200:out/game.png --screenshot 400:out/play.png "$@"
echo "Screenshots written to $(pwd)/out/: preloader.png, game.png, play.png"
