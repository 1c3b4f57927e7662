#pragma once

#include <string_view>

namespace engine {

// http:// or https:// (any case) with a host, printable ASCII only: no spaces,
// no control bytes, nothing a system opener could take as a file, script or option.
bool isOpenableUrl(std::string_view url);

// isOpenableUrl, writing one debug-log line when the URL is refused.
bool acceptUrlOrLog(std::string_view url);

}  // namespace engine
