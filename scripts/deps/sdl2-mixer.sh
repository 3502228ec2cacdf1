#!/usr/bin/env bash
# SDL2_mixer from Debian's source package, static, WAV only (the game's sounds and music are
# WAV files), into a prefix that holds SDL2 already (scripts/deps/sdl2.sh):
#   scripts/deps/sdl2-mixer.sh --prefix DIR [--toolchain FILE]
. "$(dirname "$0")/common.sh"
deps_init sdl2-mixer libsdl2-mixer "$@"
deps_cmake_build "$DEPS_SRC" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS="" -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$DEPS_PREFIX/lib/cmake/SDL2"
