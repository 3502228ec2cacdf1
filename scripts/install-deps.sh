#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing. The tree builds with GCC
# and with clang (the Android NDK's compiler; its sanitizer runtime is a package of its own).
# With --tests it also installs what the tests use beyond the build: a virtual X server and a tool
# that sends it clicks, for the test that plays the game in a real window. With --web it installs
# what scripts/web.sh builds the browser's game with (emscripten; tclsh makes SQLite's one-file
# source), and the browser and node that the browser test drives.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git dpkg-dev  # dpkg-dev unpacks the source packages in scripts/deps
  lld  # links the CI trees (GNU ld is slow on the debug test programs)
  clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libegl1 libgles2 mesa-utils-bin
  libbullet-dev libbox2d-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libssl-dev openssl zlib1g-dev
  libstb-dev fonts-dejavu-core libfreetype-dev
  libfmt-dev libspdlog-dev libcurl4-openssl-dev libcpp-httplib-dev libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-matplotlib  # the solver and the playtest tools in tools/
)
TEST_PACKAGES=(xvfb xdotool)
WEB_PACKAGES=(emscripten tcl chromium)

for arg in "$@"; do
  case "$arg" in
    --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
    --web)
      PACKAGES+=("${WEB_PACKAGES[@]}")
      # Debian's node comes without npm; a node from elsewhere brings its own.
      command -v npm >/dev/null || PACKAGES+=(npm)
      ;;
    *) echo "install-deps.sh: unknown option \"$arg\" (--tests, --web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Waits for a dpkg lock held by another install instead of failing at once.
  LOCK=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${LOCK[@]}" update -qq
  $SUDO apt-get "${LOCK[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# Bullet is built from Debian's source package with the game's elementary functions, into the
# dependency cache where CMake looks for it; a cache that holds the same build is left alone.
cache="${BLASTBACK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blastback-deps}"
bash "$(dirname "$0")/deps/bullet.sh" --prefix "$cache/native"
