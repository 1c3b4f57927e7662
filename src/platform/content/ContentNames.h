#pragma once

#include <string_view>

namespace engine {

// The names content may use. Anything that reaches the disk is checked here
// first, so a name from a file or a caller can never walk out of its folder.

// Letters, digits, '_', '-' and ' '; not empty.
bool isPlainSceneName(std::string_view name);

// A picture or sound name: plain parts joined by '/', each not starting
// with '.', so "../x" and "/etc/x" are refused.
bool isPlainAssetName(std::string_view name);

// Any non-empty text without '/', which joins names into paths.
bool isValidObjectName(std::string_view name);

// Object names joined by '/', none of them empty.
bool isValidObjectPath(std::string_view path);

}  // namespace engine
