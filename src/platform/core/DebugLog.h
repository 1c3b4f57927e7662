#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's debug log. Game lines come out exactly as written; the engine
// adds its own content-error lines. Sinks see each line with the game time.
class DebugLog {
public:
    using Sink = std::function<void(double gameSeconds, std::string_view line)>;

    void write(std::string_view line);
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    int addSink(Sink sink);
    void removeSink(int id);

    // Lines kept for tests and tools; off unless asked for.
    void setKeepLines(bool keep) { m_keep = keep; }
    const std::vector<std::string>& lines() const { return m_lines; }
    void clearLines() { m_lines.clear(); }

private:
    std::function<double()> m_clock;
    std::vector<std::pair<int, Sink>> m_sinks;
    std::vector<std::string> m_lines;
    int m_nextSink = 1;
    bool m_keep = false;
};

// The process-wide log; every engine instance writes here.
DebugLog& debugLog();

}  // namespace engine
