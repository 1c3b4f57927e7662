#include "platform/text/Translate.h"

namespace engine {

std::string tr(std::string_view english) { return std::string(english); }

}  // namespace engine
