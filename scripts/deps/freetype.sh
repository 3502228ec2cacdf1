#!/usr/bin/env bash
# FreeType from Debian's source package, static, into a prefix that holds zlib already
# (scripts/deps/zlib.sh; FreeType's own copy of it would clash with it in one program), with none
# of its other optional libraries (the game's font is a plain TrueType file):
#   scripts/deps/freetype.sh --prefix DIR [--toolchain FILE]
. "$(dirname "$0")/common.sh"
deps_init freetype freetype "$@"
deps_cmake_build "$DEPS_SRC" -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
