#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, then a table that sets each engine figure beside its
// floor, the same work written by hand over plain arrays, and the ratio. A
// floor is the benchmark of the same name with "Floor" after its first part,
// and the same arguments (moveTweens/10000/1 and moveTweensFloor/10000/1).
// With --benchmark_repetitions the table takes the medians.
class FloorReport : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only.
    FloorReport();
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double seconds = 0;  // per iteration
        double perItem = 0;  // seconds per tween, resume... when the benchmark counts them
        std::string label;
    };
    std::map<std::string, Figure> m_engine, m_floor;
    std::vector<std::string> m_order;
};

}  // namespace bench
