/*
 * Registers a sink on the engine's debug log for the object's lifetime, stamping each line with
 * game seconds and writing it to a stream until a byte budget is spent.
 */
#include "run/LogPrinter.h"

#include <cstdio>

#include "platform/core/DebugLog.h"
#include "run/RunLimits.h"

namespace headless {

std::string formatLogLine(double gameSeconds, std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", gameSeconds);
    std::string line = stamp;
    line += text;
    return line;
}

// The sink holds on to out and this, so out must outlive the printer.
LogPrinter::LogPrinter(std::ostream& out, std::size_t maxBytes)
    : m_sink(engine::debugLog().addSink([&out, maxBytes, this](double seconds, std::string_view text) {
          if (m_printed > maxBytes) return;
          const std::string line = formatLogLine(seconds, text);
          m_printed += line.size() + 1;
          // With maxBytes 100 and 90 printed, a 20-byte line makes 110: the notice takes its
          // place, and later lines return at the top.
          if (m_printed > maxBytes) {
              out << formatLogLine(seconds, "log: " + std::to_string(maxBytes) +
                                                " bytes printed, the most a run may; the rest of its log is not")
                  << '\n';
          } else {
              out << line << '\n';
          }
          out.flush();
      })) {}

LogPrinter::~LogPrinter() { engine::debugLog().removeSink(m_sink); }

}  // namespace headless
