// The one main() of the benchmark program, shared by every bench/*.cpp.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
