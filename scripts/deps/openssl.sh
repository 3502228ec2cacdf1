#!/usr/bin/env bash
# OpenSSL's libcrypto (no libssl, no programs) from Debian's source package, static, into a prefix:
#   scripts/deps/openssl.sh --prefix DIR [--toolchain FILE]
# A toolchain file means another target: OpenSSL's portable C code is built for it (no assembly,
# no threads), with the toolchain's C compiler.
. "$(dirname "$0")/common.sh"
deps_init openssl openssl "$@"
cc="$(deps_c_compiler)"
target=()
[ -z "$DEPS_TOOLCHAIN" ] || target=(linux-generic32 no-asm no-threads no-async no-afalgeng)
# What the game does not use is left out, which also shortens the build.
(cd "$DEPS_BUILD" && CC="$cc" AR="${cc%cc}ar" RANLIB="${cc%cc}ranlib" perl "$DEPS_SRC/Configure" "${target[@]}" \
  no-shared no-dso no-engine no-tests no-ui-console no-comp no-ct no-ocsp no-srp no-ts no-cms no-legacy \
  --prefix="$DEPS_PREFIX" --libdir=lib >configure.log 2>&1) || deps_fail configure.log
make -C "$DEPS_BUILD" -j"$DEPS_JOBS" build_generated >"$DEPS_BUILD/build.log" 2>&1 || deps_fail build.log
make -C "$DEPS_BUILD" -j"$DEPS_JOBS" libcrypto.a >>"$DEPS_BUILD/build.log" 2>&1 || deps_fail build.log
mkdir -p "$DEPS_PREFIX/lib" "$DEPS_PREFIX/include/openssl"
cp "$DEPS_BUILD/libcrypto.a" "$DEPS_PREFIX/lib/"
cp "$DEPS_SRC"/include/openssl/*.h "$DEPS_BUILD"/include/openssl/*.h "$DEPS_PREFIX/include/openssl/"
deps_done
