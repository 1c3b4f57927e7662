#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// Ordered so files come out the same for the same values; less<> allows string_view lookups.
using PrefMap = std::map<std::string, int, std::less<>>;

}  // namespace engine
