/*
 * Prints the usual console report and gathers figures for a closing comparison table. ReportRuns
 * files each usable result as an engine or a floor figure, both under the engine benchmark's name,
 * so Finalize can pair them by a plain lookup. The table is complete only because the library
 * calls Finalize after the last ReportRuns.
 */
#include "FloorReport.h"

#include <unistd.h>

#include <cstdio>

namespace bench {

namespace {

constexpr const char* kFloor = "Floor";

// "moveTweensFloor/10000/1" -> "moveTweens/10000/1"; false when it is no floor.
bool engineNameOfFloor(const std::string& name, std::string& engine) {
    // For "moveTweensFloor/10000/1" the first part has 15 characters; dropping the last 5 leaves
    // "moveTweens", and "/10000/1" is put back. A first part that is just "Floor" is refused, as
    // no engine name would remain.
    const std::size_t slash = name.find('/');
    const std::string first = name.substr(0, slash);
    const std::size_t length = std::char_traits<char>::length(kFloor);
    if (first.size() <= length || first.compare(first.size() - length, length, kFloor) != 0) return false;
    engine = first.substr(0, first.size() - length) + (slash == std::string::npos ? "" : name.substr(slash));
    return true;
}

std::string duration(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

// The counter of seconds per item (ns_per_tween, ns_per_resume), if any.
double perItem(const benchmark::BenchmarkReporter::Run& run) {
    // The value is in seconds despite the counter's name, being an inverted rate: 0.02 s over
    // 1,000,000 items gives 2e-8, printed as "20.0 ns".
    for (const auto& [name, counter] : run.counters)
        if (name.starts_with("ns_per_")) return counter.value;
    return 0;
}

}  // namespace

FloorReport::FloorReport()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void FloorReport::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions, their median stands for the benchmark.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // A run without iterations must go here, because the time is divided by that number next.
        if (run.error_occurred || run.iterations == 0 || !(single || median)) continue;
        const std::string name = run.run_name.str();
        const Figure figure{run.real_accumulated_time / static_cast<double>(run.iterations), perItem(run),
                            run.report_label};
        std::string engine;
        if (engineNameOfFloor(name, engine)) {
            m_floor[engine] = figure;
        } else {
            // The maps sort by name, so this list keeps the order of first appearance; a repeated
            // name replaces its figure without gaining a second row.
            if (!m_engine.contains(name)) m_order.push_back(name);
            m_engine[name] = figure;
        }
    }
}

void FloorReport::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-26s %-14s %12s %12s %10s %10s %8s\n", "engine beside its floor", "", "engine", "floor",
                 "per item", "floor's", "ratio");
    for (const std::string& name : m_order) {
        const auto floor = m_floor.find(name);
        if (floor == m_floor.end()) continue;
        const Figure& engine = m_engine[name];
        const auto item = [](double seconds) { return seconds > 0 ? duration(seconds) : std::string(); };
        // The ratio is engine time over floor time, so 3 us beside 2 us gives 1.50x; a floor of
        // zero seconds prints 0.00x instead of dividing by zero.
        std::fprintf(out, "%-26s %-14s %12s %12s %10s %10s %7.2fx\n", name.c_str(), engine.label.c_str(),
                     duration(engine.seconds).c_str(), duration(floor->second.seconds).c_str(),
                     item(engine.perItem).c_str(), item(floor->second.perItem).c_str(),
                     floor->second.seconds > 0 ? engine.seconds / floor->second.seconds : 0.0);
    }
    std::fflush(out);
}

}  // namespace bench
