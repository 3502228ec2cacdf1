#!/usr/bin/env bash
# SDL2 from Debian's source package, static, into a prefix:
#   scripts/deps/sdl2.sh --prefix DIR [--toolchain FILE]
# Only the parts the game uses are built (video with GL, events, touch, audio, joystick for the
# rumble, timers, files): the rest would only lengthen the build.
. "$(dirname "$0")/common.sh"
deps_init sdl2 libsdl2 "$@"
deps_cmake_build "$DEPS_SRC" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON \
  -DSDL_RENDER=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_LOADSO=OFF -DSDL_ASSERTIONS=release
