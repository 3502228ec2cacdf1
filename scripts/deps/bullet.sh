#!/usr/bin/env bash
# Builds Bullet from Debian's source package into a prefix, as static libraries whose elementary
# functions (btSin, btCos, btAtan2, ...) call the game's own, so that every target simulates alike.
#   scripts/deps/bullet.sh --prefix DIR [--toolchain FILE]
# The libraries leave blastback_sinf and its kin undefined: the game's engine core defines them, so
# they resolve when the game links. The floating-point setup is the one Debian's libbullet-dev has
# (single precision, scalar code), with no contraction into fused multiply-adds. A prefix that
# already holds the same build (same package version, patch, flags and toolchain) is left alone.
set -euo pipefail

usage() {
  echo "usage: scripts/deps/bullet.sh --prefix DIR [--toolchain FILE]" >&2
  exit 2
}

prefix=""
toolchain=""
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) [ $# -ge 2 ] || usage; prefix="$2"; shift 2 ;;
    --toolchain) [ $# -ge 2 ] || usage; toolchain="$2"; shift 2 ;;
    *) echo "bullet.sh: unknown option \"$1\"" >&2; usage ;;
  esac
done
[ -n "$prefix" ] || usage
if [ -n "$toolchain" ]; then
  [ -f "$toolchain" ] || { echo "bullet.sh: toolchain file \"$toolchain\" does not exist" >&2; exit 2; }
  toolchain=$(realpath "$toolchain")
fi

here=$(cd "$(dirname "$0")" && pwd)
patch_file="$here/bullet-math.patch"
mkdir -p "$prefix"
prefix=$(realpath "$prefix")
cache="${BLASTBACK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blastback-deps}"
jobs="${BLASTBACK_DEPS_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# What decides the bits of the simulation: no fused multiply-adds, no fast-math, single precision.
cxx_flags="-ffp-contract=off -fno-fast-math"
release_flags="-O2 -DNDEBUG"
cmake_options=(
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_CXX_FLAGS=$cxx_flags"
  "-DCMAKE_CXX_FLAGS_RELEASE=$release_flags"
  "-DCMAKE_C_FLAGS=$cxx_flags"
  "-DCMAKE_C_FLAGS_RELEASE=$release_flags"
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON
  -DUSE_DOUBLE_PRECISION=OFF
  -DBUILD_SHARED_LIBS=OFF
  -DBUILD_BULLET3=OFF
  -DBUILD_EXTRAS=OFF
  -DBUILD_BULLET2_DEMOS=OFF
  -DBUILD_OPENGL3_DEMOS=OFF
  -DBUILD_CPU_DEMOS=OFF
  -DBUILD_UNIT_TESTS=OFF
  -DBUILD_PYBULLET=OFF
  -DBUILD_ENET=OFF
  -DBUILD_CLSOCKET=OFF
  -DUSE_GLUT=OFF
  -DINSTALL_LIBS=ON
  -DLIB_SUFFIX=
)

src=$(bash "$here/debian-source.sh" bullet)
version=$(sed -n '1s/^bullet (\([^)]*\)).*/\1/p' "$src/debian/changelog")
toolchain_id="native"
if [ -n "$toolchain" ]; then
  toolchain_id="$toolchain $(sha256sum "$toolchain" | cut -d' ' -f1)"
fi
stamp_text="bullet $version
patch $(sha256sum "$patch_file" | cut -d' ' -f1)
options $(printf '%s\n' "${cmake_options[@]}" | sha256sum | cut -d' ' -f1)
toolchain $toolchain_id"
stamp="$prefix/share/blastback/bullet.stamp"
libs=(libLinearMath.a libBulletCollision.a libBulletDynamics.a)

installed() {
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ] || return 1
  for lib in "${libs[@]}"; do [ -f "$prefix/lib/$lib" ] || return 1; done
  [ -f "$prefix/include/bullet/btBulletDynamicsCommon.h" ]
}

# Two builds into one prefix at once would mix their files.
exec 9>"$prefix/.bullet.lock"
flock 9
if installed; then
  echo "bullet.sh: $prefix already holds Bullet $version with the game's math" >&2
  exit 0
fi

key=$(printf '%s' "$stamp_text" | sha256sum | cut -c1-16)
work="$cache/build/bullet-$key"
rm -rf "$work"
mkdir -p "$work"
cp -a "$src/." "$work/src"
patch -d "$work/src" -p1 --forward --batch --quiet < "$patch_file"

configure=(cmake -S "$work/src" -B "$work/build" -G "Unix Makefiles" "-DCMAKE_INSTALL_PREFIX=$prefix"
           "${cmake_options[@]}")
if [ -n "$toolchain" ]; then
  configure+=("-DCMAKE_TOOLCHAIN_FILE=$toolchain")
fi
echo "bullet.sh: building Bullet $version into $prefix" >&2
"${configure[@]}" > "$work/configure.log" 2>&1 || {
  echo "bullet.sh: configuring Bullet failed; see $work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j"$jobs" > "$work/build.log" 2>&1 || {
  echo "bullet.sh: building Bullet failed; see $work/build.log" >&2; exit 1; }

# Only Bullet's own files in the prefix are replaced: other libraries may share it.
rm -rf "$prefix/include/bullet" "$prefix/lib/cmake/bullet" "$stamp"
rm -f "$prefix"/lib/libBullet*.a "$prefix"/lib/libLinearMath.a "$prefix"/lib/pkgconfig/bullet.pc
cmake --install "$work/build" > "$work/install.log" 2>&1 || {
  echo "bullet.sh: installing Bullet failed; see $work/install.log" >&2; exit 1; }
mkdir -p "$(dirname "$stamp")"
printf '%s' "$stamp_text" > "$stamp"
rm -rf "$work"
echo "bullet.sh: Bullet $version installed in $prefix" >&2
