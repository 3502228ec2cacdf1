#!/usr/bin/env bash
# Unpacks a Debian source package (with Debian's own patches applied) into the dependency cache and
# prints the folder. Uses a private apt list, so the machine's apt sources stay as they are.
#   scripts/deps/debian-source.sh <source-package>
# The cache is $BLASTBACK_DEPS_CACHE, by default ~/.cache/blastback-deps; it lives outside the clone
# so that a fresh clone on a warm machine rebuilds nothing.
set -euo pipefail

if [ $# -ne 1 ] || [[ ! "$1" =~ ^[a-z0-9][a-z0-9.+-]*$ ]]; then
  echo "debian-source.sh: expected one Debian source package name, got \"$*\"" >&2
  exit 2
fi
package="$1"
cache="${BLASTBACK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blastback-deps}"
apt_dir="$cache/apt"
src_root="$cache/src/$package"

# An unpacked tree is kept only once it is complete; a run killed half-way starts over.
if [ -f "$src_root/.unpacked" ]; then
  cat "$src_root/.unpacked"
  exit 0
fi

command -v dpkg-source >/dev/null || {
  echo "debian-source.sh: dpkg-source is missing (package dpkg-dev; scripts/install-deps.sh installs it)" >&2
  exit 1
}

. /etc/os-release
suite="${VERSION_CODENAME:-bookworm}"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts"
cat > "$apt_dir/parts/src.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
APT=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
     -o "Dir::State::Lists=$apt_dir/lists" -o APT::Sandbox::User=root)
# One update per cache; a missing package list means the cache is new or was cleared.
if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
  "${APT[@]}" update >&2
fi

rm -rf "$src_root"
mkdir -p "$src_root"
(cd "$src_root" && "${APT[@]}" source "$package" >&2)
tree=$(find "$src_root" -mindepth 1 -maxdepth 1 -type d | head -n 1)
if [ -z "$tree" ]; then
  echo "debian-source.sh: apt-get source $package unpacked nothing into $src_root" >&2
  exit 1
fi
echo "$tree" > "$src_root/.unpacked"
echo "$tree"
