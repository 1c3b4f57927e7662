/*
 * Switches on line keeping in the shared debug log for as long as the object lives, starting from
 * an empty list, so a test can compare exactly what was logged.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/DebugLog.h"

namespace engine::testkit {

// Keeps the debug log's lines for one test and forgets them afterwards.
class LogCapture {
public:
    LogCapture() {
        debugLog().clearLines();
        debugLog().setKeepLines(true);
    }
    ~LogCapture() {
        debugLog().setKeepLines(false);
        debugLog().clearLines();
    }
    // A copy's destructor would end the keeping early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return debugLog().lines(); }
    void clear() { debugLog().clearLines(); }
    long count(const std::string& line) const { return std::count(lines().begin(), lines().end(), line); }
};

}  // namespace engine::testkit
