#include "desktop/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Nearest rank: the smallest sample with at least fraction of them at or below it.
double rank(const std::vector<double>& sorted, double fraction) {
    const auto n = static_cast<double>(sorted.size());
    const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(fraction * n))) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

TimeSummary summarise(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, rank(samples, 0.99)};
}

}  // namespace desktop
