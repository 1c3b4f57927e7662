#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// The engine's debug log. Game lines come out exactly as written; the engine
// adds its own content-error lines. Sinks see each line with the game time.
//
// Sinks, kept lines and the clock belong to the main thread. A line written
// on any other thread is handed to the main thread (setHandOff) and written
// there, when the engine drains its main-thread queue.
class DebugLog {
public:
    using Sink = std::function<void(double gameSeconds, std::string_view line)>;
    using HandOff = std::function<void(std::string line)>;

    void write(std::string_view line);
    // The running engine's main thread and how lines reach it from others;
    // an empty hand-off writes such lines at once, as a last resort.
    void setHandOff(std::thread::id mainThread, HandOff handOff);
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    int addSink(Sink sink);
    void removeSink(int id);

    // Lines kept for tests and tools; off unless asked for.
    void setKeepLines(bool keep) { m_keep = keep; }
    const std::vector<std::string>& lines() const { return m_lines; }
    void clearLines() { m_lines.clear(); }

private:
    void writeHere(std::string_view line);

    std::mutex m_handOffMutex;
    std::thread::id m_mainThread = std::this_thread::get_id();
    HandOff m_handOff;
    std::function<double()> m_clock;
    std::vector<std::pair<int, Sink>> m_sinks;
    std::vector<std::string> m_lines;
    int m_nextSink = 1;
    bool m_keep = false;
};

// The process-wide log; every engine instance writes here.
DebugLog& debugLog();

}  // namespace engine
