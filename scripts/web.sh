#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, Debian's emscripten):
#   build/web/        the page: index.html with index.js, index.wasm and index.data (the assets);
#                     serve the folder and open index.html?level=1 (the query holds the options)
#   build/web-node/   node's flavour, the game's own command line:
#                     node build/web-node/blastback.js --headless --scene Game --level 1 --autoplay --until end --json
# With --test it then runs the browser test (tests/web) in headless Chromium.
# The libraries are built for wasm from Debian's source packages into the dependency cache outside
# the clone ($BLASTBACK_DEPS_CACHE, ~/.cache/blastback-deps), each only when it is missing there;
# the generated sounds and textures come from the native build, made first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
run_test=0
for arg in "$@"; do
  case "$arg" in
    --test) run_test=1 ;;
    *) echo "web.sh: unknown option \"$arg\" (only --test)" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh --web
export BLASTBACK_JOBS="${BLASTBACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export BLASTBACK_DEPS_JOBS="${BLASTBACK_DEPS_JOBS:-$BLASTBACK_JOBS}"
stage() { echo "== web: $1 (at ${SECONDS}s)"; }

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cache="${BLASTBACK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blastback-deps}"
prefix="$cache/wasm-$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"[:space:]')"

stage "wasm libraries in $prefix"
# FreeType builds against zlib, SDL2_mixer against SDL2.
for lib in zlib sqlite fmt box2d freetype bullet openssl sdl2 sdl2-mixer; do
  if [ ! -f "scripts/deps/$lib.sh" ]; then
    echo "web.sh: scripts/deps/$lib.sh is missing" >&2
    exit 1
  fi
  bash "scripts/deps/$lib.sh" --prefix "$prefix" --toolchain "$toolchain"
done

if [ ! -f assets/Audio/explosion.wav ] || [ ! -f assets/Textures/FlagWave.png ]; then
  stage "generated assets (native release tree)"
  cmake --preset release >/dev/null
  cmake --build build/release -j"$BLASTBACK_JOBS" --target generate_sounds generate_textures
fi

stage "the game"
cmake --preset web -DBLASTBACK_WASM_PREFIX="$prefix" >/dev/null
cmake --build build/wasm -j"$BLASTBACK_JOBS" --target blastback blastback_page
stage "built build/web/index.html and build/web-node/blastback.js"
[ "$run_test" = 1 ] || exit 0

stage "the browser test"
# The test's packages come from its lock file, installed again only when the lock file changed.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
fi
(cd tests/web && node --test)
stage "done"
