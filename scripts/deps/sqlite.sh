#!/usr/bin/env bash
# SQLite from Debian's source package, static, into a prefix:
#   scripts/deps/sqlite.sh --prefix DIR [--toolchain FILE]
# The source package holds SQLite's tree, not the one-file amalgamation: that is generated first
# with the host's compiler and tclsh, then compiled for the target.
. "$(dirname "$0")/common.sh"
deps_init sqlite sqlite3 "$@"
command -v tclsh >/dev/null || { echo "sqlite: tclsh is missing (package tcl; scripts/install-deps.sh --web installs it)" >&2; exit 1; }
gen="$DEPS_BUILD/amalgamation"
mkdir -p "$gen"
(cd "$gen" && "$DEPS_SRC/configure" --disable-tcl --disable-readline >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) || {
  tail -n 40 "$gen"/*.log >&2
  exit 1
}
defines=(SQLITE_OMIT_LOAD_EXTENSION=1 SQLITE_DQS=0 SQLITE_DEFAULT_FOREIGN_KEYS=1)
case "$(basename "$(deps_c_compiler)")" in
  # The browser has no threads and no shared memory between files: the library is single-threaded
  # and keeps a rollback journal (a WAL pragma leaves it so), which a copied file always matches.
  emcc*) defines+=(SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL=1) ;;
esac
deps_plain_library sqlite3 "$gen" "sqlite3.c" "sqlite3.h sqlite3ext.h" "${defines[@]}"
