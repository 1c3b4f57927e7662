#pragma once

#include <string>
#include <variant>

#include "platform/scene/Ref.h"

namespace engine {

// The one optional argument of a call by name.
using Arg = std::variant<std::monostate, int, float, std::string, ObjectRef>;

enum class ArgKind { None, Int, Float, String, Object };

std::string_view argKindName(ArgKind kind);
ArgKind argKindOf(const Arg& arg);

}  // namespace engine
