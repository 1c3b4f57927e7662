#include "effects/LogNumber.h"

#include "platform/core/FloatText.h"

namespace game {

std::string logNumber(float value) { return engine::shortestFloatText(value); }

}  // namespace game
