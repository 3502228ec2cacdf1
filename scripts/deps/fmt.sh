#!/usr/bin/env bash
# fmt from Debian's source package, static, into a prefix:
#   scripts/deps/fmt.sh --prefix DIR [--toolchain FILE]
. "$(dirname "$0")/common.sh"
deps_init fmt fmtlib "$@"
# The game catches exceptions, and fmt reports bad formats by throwing.
deps_cmake_build "$DEPS_SRC" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON \
  -DCMAKE_CXX_FLAGS="-ffp-contract=off -fexceptions"
