#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "run/RunLimits.h"

namespace headless {

// "[12.350] text": game seconds to the millisecond, then the line as written.
std::string formatLogLine(double gameSeconds, std::string_view text);

// Prints every debug-log line while it lives, flushing each so that a run cut
// short still shows how far it got; at most maxBytes in all, then one line
// says the rest is not printed.
class LogPrinter {
public:
    explicit LogPrinter(std::ostream& out, std::size_t maxBytes = kMaxPrintedLogBytes);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    std::size_t m_printed = 0;
    int m_sink;
};

}  // namespace headless
