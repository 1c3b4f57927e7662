/*
 * Stamps log lines with the game time and passes them to the sinks. Only the hand-off and main
 * thread id are guarded by the mutex; sinks, kept lines and clock are not locked.
 */
#include "platform/core/DebugLog.h"

#include <algorithm>

namespace engine {

void DebugLog::setHandOff(std::thread::id mainThread, HandOff handOff) {
    std::lock_guard lock(m_handOffMutex);
    m_mainThread = mainThread;
    m_handOff = std::move(handOff);
}

void DebugLog::write(std::string_view line) {
    {
        // The hand-off runs with this mutex held, so it must not call write or setHandOff itself.
        std::lock_guard lock(m_handOffMutex);
        if (std::this_thread::get_id() != m_mainThread && m_handOff) {
            m_handOff(std::string(line));
            return;
        }
    }
    writeHere(line);
}

void DebugLog::writeHere(std::string_view line) {
    if (m_keep) m_lines.emplace_back(line);
    const double now = m_clock ? m_clock() : 0.0;
    for (auto& [id, sink] : m_sinks) sink(now, line);
}

int DebugLog::addSink(Sink sink) {
    m_sinks.emplace_back(m_nextSink, std::move(sink));
    return m_nextSink++;
}

void DebugLog::removeSink(int id) {
    std::erase_if(m_sinks, [id](const auto& entry) { return entry.first == id; });
}

DebugLog& debugLog() {
    static DebugLog log;
    return log;
}

}  // namespace engine
