#!/usr/bin/env bash
# Box2D from Debian's source package, static, into a prefix:
#   scripts/deps/box2d.sh --prefix DIR [--toolchain FILE]
. "$(dirname "$0")/common.sh"
deps_init box2d box2d "$@"
deps_cmake_build "$DEPS_SRC" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
