/*
 * Adds the drawing benchmarks to those registered statically, runs the chosen ones and reports
 * them through FloorReport.
 */
#include <benchmark/benchmark.h>

#include "DrawBench.h"
#include "FloorReport.h"

int main(int argc, char** argv) {
    bench::registerDrawBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FloorReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
