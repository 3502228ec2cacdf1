#pragma once
// Marks a benchmark's plain loop so that its virtual calls stay real calls. GCC would otherwise
// guess the only type it sees and inline behind a type check; clang makes no such guess, so
// keeping the function out of line is enough there.
#if defined(__clang__)
#define BENCH_NO_DEVIRTUALIZE __attribute__((noinline))
#else
#define BENCH_NO_DEVIRTUALIZE __attribute__((noinline, optimize("no-devirtualize-speculatively", "no-devirtualize")))
#endif
