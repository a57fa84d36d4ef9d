// The benchmark binary: Google Benchmark's runner, or with --window a real
// window running a level for the side-by-side script.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/WindowRun.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return bench::windowRun(argc - 2, argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
