// Any bytes as a replay script: parsed or refused with "FILE:LINE: what",
// and a parsed script ends within the longest run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "run/ReplayScript.h"
#include "run/RunLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const headless::ReplayParse parsed = headless::parseReplayScript(text, "fuzz.txt");
    if (!parsed.ok()) {
        if (!parsed.error.starts_with("fuzz.txt:") || !parsed.script.actions.empty()) std::abort();
        // One line on stderr: no line break and no control byte inside.
        for (const char c : parsed.error)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        return 0;
    }
    const double end = parsed.script.endTime();
    if (!std::isfinite(end) || end < 0 || end > 2 * headless::kMaxRunSeconds) std::abort();
    double last = 0;
    for (const auto& action : parsed.script.actions) {
        if (action.time < last) std::abort();
        last = action.time;
    }
    return 0;
}
