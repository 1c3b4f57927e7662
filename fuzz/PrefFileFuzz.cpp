// Any bytes as a preference file: decoded or refused with a reason, and what
// decodes encodes to a file that decodes to the very same values, and that
// file encodes again to itself. Read as the store reads it (what can be
// understood), what comes in encodes within what a read may bring, so the
// next save never makes a file the next read refuses, and reads back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/PrefFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PrefFileRead read = engine::readPrefFile(text);
    if (read.kind != engine::PrefFileRead::Kind::Prefs && !read.values.empty()) std::abort();
    if (!read.unread.empty() && read.problems.empty()) std::abort();
    const std::string saved = engine::encodePrefFile(read.values);
    if (saved.size() > engine::kMaxReadPrefBytes) std::abort();
    const engine::PrefFileRead back = engine::readPrefFile(saved);
    if (back.values != read.values || !back.unread.empty() || !back.problems.empty()) std::abort();

    engine::PrefMap values;
    std::string error;
    if (!engine::decodePrefFile(text, values, error)) {
        if (error.empty() || !values.empty()) std::abort();
        return 0;
    }
    if (values != read.values) std::abort();
    const std::string encoded = engine::encodePrefFile(values);
    engine::PrefMap again;
    if (!engine::decodePrefFile(encoded, again, error)) std::abort();
    if (again != values) std::abort();
    if (engine::encodePrefFile(again) != encoded) std::abort();
    return 0;
}
