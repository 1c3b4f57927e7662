#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace headless {

// "[12.350] text": game seconds to the millisecond, then the line as written.
std::string formatLogLine(double gameSeconds, std::string_view text);

// Prints every debug-log line while it lives, flushing each so that a run cut
// short still shows how far it got.
class LogPrinter {
public:
    explicit LogPrinter(std::ostream& out);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    int m_sink;
};

}  // namespace headless
