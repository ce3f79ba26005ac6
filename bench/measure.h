#pragma once
// The measured part of a benchmark, for counting instructions with callgrind:
//   valgrind --tool=callgrind --collect-atstart=no bench/bench_largest --benchmark_filter=...
// counts only what runs inside a Measured scope (the fixtures and copies around it are left out).
// Outside valgrind it costs nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define RAVELO_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define RAVELO_TOGGLE_COLLECT() ((void)0)
#endif

namespace ravelo::bench {

struct Measured {
    Measured() { RAVELO_TOGGLE_COLLECT(); }
    ~Measured() { RAVELO_TOGGLE_COLLECT(); }
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;
};

}  // namespace ravelo::bench
