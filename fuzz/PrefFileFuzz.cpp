// Any bytes as a preference file: decoded or refused with a reason, and what
// decodes encodes to a file that decodes to the very same values, and that
// file encodes again to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/PrefFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefMap values;
    std::string error;
    if (!engine::decodePrefFile(text, values, error)) {
        if (error.empty() || !values.empty()) std::abort();
        return 0;
    }
    const std::string encoded = engine::encodePrefFile(values);
    engine::PrefMap again;
    if (!engine::decodePrefFile(encoded, again, error)) std::abort();
    if (again != values) std::abort();
    if (engine::encodePrefFile(again) != encoded) std::abort();
    return 0;
}
