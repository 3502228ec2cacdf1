#!/usr/bin/env bash
# zlib from Debian's source package, static, into a prefix:
#   scripts/deps/zlib.sh --prefix DIR [--toolchain FILE]
. "$(dirname "$0")/common.sh"
deps_init zlib zlib "$@"
# zlib's own CMake project renames a header in the source tree: its sources are built as they are.
deps_plain_library z "$DEPS_SRC" \
  "adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c inflate.c
   inftrees.c trees.c uncompr.c zutil.c" "zlib.h zconf.h" HAVE_UNISTD_H HAVE_STDARG_H
