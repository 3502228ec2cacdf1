# Shared by the dependency builders in scripts/deps: each one builds a library from its Debian
# source package (scripts/deps/debian-source.sh) and installs it into a prefix, usually for another
# target through a CMake toolchain file. Sourced, not run:
#   . "$(dirname "$0")/common.sh"; deps_init NAME SOURCE-PACKAGE "$@"
#   deps_cmake_build SOURCE-DIR [-DOPTION=...]      (or the builder's own steps, then deps_done)
# A library is built only when its stamp in PREFIX is missing or names another source tree or
# another version of its builder: a warm prefix costs one comparison per library.
set -euo pipefail

DEPS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
DEPS_CACHE="${BLASTBACK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blastback-deps}"
DEPS_JOBS="${BLASTBACK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Raised when the shared steps below change what they build, so every library is built again.
DEPS_STEPS_VERSION=1
# emcc is a Python program: the system Python starts it faster than a version manager's shim.
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"

deps_usage() {
  echo "usage: $(basename "$0") --prefix DIR [--toolchain FILE]" >&2
  exit 2
}

# Sets DEPS_NAME, DEPS_PREFIX, DEPS_TOOLCHAIN and DEPS_SRC (the unpacked source tree); exits 0
# when the prefix already holds this build.
deps_init() {
  DEPS_NAME="$1"
  local package="$2"
  shift 2
  DEPS_PREFIX=""
  DEPS_TOOLCHAIN=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --prefix) [ $# -ge 2 ] || deps_usage; DEPS_PREFIX="$2"; shift 2 ;;
      --toolchain) [ $# -ge 2 ] || deps_usage; DEPS_TOOLCHAIN="$2"; shift 2 ;;
      *) echo "$(basename "$0"): unknown option \"$1\"" >&2; deps_usage ;;
    esac
  done
  [ -n "$DEPS_PREFIX" ] || deps_usage
  if [ -n "$DEPS_TOOLCHAIN" ] && [ ! -f "$DEPS_TOOLCHAIN" ]; then
    echo "$(basename "$0"): no toolchain file \"$DEPS_TOOLCHAIN\"" >&2
    exit 2
  fi
  mkdir -p "$DEPS_PREFIX"
  DEPS_PREFIX="$(cd "$DEPS_PREFIX" && pwd)"
  DEPS_SRC="$(bash "$DEPS_DIR/debian-source.sh" "$package")"
  # What the stamp records: the source tree, the toolchain, this builder and the shared steps.
  DEPS_RECIPE="$(printf '%s\n' "$DEPS_SRC" "$DEPS_TOOLCHAIN" "steps $DEPS_STEPS_VERSION"; sha256sum <"$0" | cut -c1-16)"
  DEPS_STAMP="$DEPS_PREFIX/.stamps/$DEPS_NAME"
  if [ -f "$DEPS_STAMP" ] && [ "$(cat "$DEPS_STAMP")" = "$DEPS_RECIPE" ]; then
    exit 0
  fi
  DEPS_BUILD="$DEPS_CACHE/build/$DEPS_NAME-$(printf '%s' "$DEPS_PREFIX" | sha256sum | cut -c1-12)"
  rm -rf "$DEPS_BUILD"
  mkdir -p "$DEPS_BUILD"
  DEPS_STARTED=$SECONDS
  echo "$DEPS_NAME: building from $DEPS_SRC into $DEPS_PREFIX" >&2
}

# Configures, builds and installs a CMake project for the prefix and the toolchain, then stamps it.
deps_cmake_build() {
  local src="$1"
  shift
  local toolchain=()
  [ -z "$DEPS_TOOLCHAIN" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$DEPS_TOOLCHAIN")
  # The prefix is searched for the libraries built before this one (SDL2 for its mixer); a
  # cross toolchain that confines searches to its own root is let into the prefix too.
  cmake -S "$src" -B "$DEPS_BUILD" -G "Unix Makefiles" "${toolchain[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS_PREFIX" -DCMAKE_PREFIX_PATH="$DEPS_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$DEPS_PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_C_FLAGS="-ffp-contract=off" -DCMAKE_CXX_FLAGS="-ffp-contract=off" \
    "$@" >"$DEPS_BUILD/configure.log" 2>&1 || deps_fail configure.log
  cmake --build "$DEPS_BUILD" -j"$DEPS_JOBS" >"$DEPS_BUILD/build.log" 2>&1 || deps_fail build.log
  cmake --install "$DEPS_BUILD" >"$DEPS_BUILD/install.log" 2>&1 || deps_fail install.log
  deps_done
}

# The C compiler of the toolchain file (the host's cc without one).
deps_c_compiler() {
  if [ -z "$DEPS_TOOLCHAIN" ]; then
    echo "${CC:-cc}"
    return
  fi
  local probe="$DEPS_BUILD/compiler-probe"
  mkdir -p "$probe"
  cat >"$probe/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.20)
project(probe C)
file(WRITE "${CMAKE_BINARY_DIR}/cc.txt" "${CMAKE_C_COMPILER}")
CM
  cmake -S "$probe" -B "$probe/build" -DCMAKE_TOOLCHAIN_FILE="$DEPS_TOOLCHAIN" >"$probe/log" 2>&1 || {
    cat "$probe/log" >&2
    echo "$DEPS_NAME: the toolchain file \"$DEPS_TOOLCHAIN\" names no C compiler" >&2
    exit 1
  }
  cat "$probe/build/cc.txt"
}

deps_fail() {
  echo "$DEPS_NAME: the build failed; the end of $DEPS_BUILD/$1:" >&2
  tail -n 40 "$DEPS_BUILD/$1" >&2
  exit 1
}

# Records the build in the prefix and drops the build tree (the disk is shared).
deps_done() {
  mkdir -p "$DEPS_PREFIX/.stamps"
  printf '%s' "$DEPS_RECIPE" >"$DEPS_STAMP"
  rm -rf "$DEPS_BUILD"
  echo "$DEPS_NAME: installed in $((SECONDS - DEPS_STARTED)) s" >&2
}

# A static C library from a list of sources, for sources whose own build does not fit a prefix
# (zlib's rewrites its source tree, SQLite's needs a configure run): writes a small CMake project
# around them and builds it as deps_cmake_build does.
#   deps_plain_library LIBNAME SRC-DIR "a.c b.c ..." "a.h b.h ..." [COMPILE-DEFINITION...]
deps_plain_library() {
  local lib="$1" src="$2" sources="$3" headers="$4"
  shift 4
  local project="$DEPS_BUILD/project"
  mkdir -p "$project"
  {
    echo "cmake_minimum_required(VERSION 3.20)"
    echo "project($lib C)"
    echo "add_library($lib STATIC)"
    for s in $sources; do echo "target_sources($lib PRIVATE \"$src/$s\")"; done
    echo "target_include_directories($lib PRIVATE \"$src\")"
    for d in "$@"; do echo "target_compile_definitions($lib PRIVATE $d)"; done
    echo "install(TARGETS $lib ARCHIVE DESTINATION lib)"
    for h in $headers; do echo "install(FILES \"$src/$h\" DESTINATION include)"; done
  } >"$project/CMakeLists.txt"
  DEPS_BUILD_SAVED="$DEPS_BUILD"
  DEPS_BUILD="$DEPS_BUILD/out"
  mkdir -p "$DEPS_BUILD"
  deps_cmake_build "$project"
  DEPS_BUILD="$DEPS_BUILD_SAVED"
  rm -rf "$DEPS_BUILD"
}
