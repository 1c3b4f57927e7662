#include "run/LogPrinter.h"

#include <cstdio>

#include "platform/core/DebugLog.h"

namespace headless {

std::string formatLogLine(double gameSeconds, std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", gameSeconds);
    std::string line = stamp;
    line += text;
    return line;
}

LogPrinter::LogPrinter(std::ostream& out)
    : m_sink(engine::debugLog().addSink([&out](double seconds, std::string_view text) {
          out << formatLogLine(seconds, text) << '\n';
          out.flush();
      })) {}

LogPrinter::~LogPrinter() { engine::debugLog().removeSink(m_sink); }

}  // namespace headless
