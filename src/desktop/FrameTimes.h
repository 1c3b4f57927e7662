#pragma once

#include <vector>

namespace desktop {

struct TimeSummary {
    double median = 0;
    double p99 = 0;  // 99th percentile, nearest rank
};

// Of samples in any order; zeros for none.
TimeSummary summarise(std::vector<double> samples);

}  // namespace desktop
