/*
 * Turns numbers into log text; the separate float overload keeps 0.1f from widening and printing
 * as 0.10000000149011612.
 */
#include "effects/LogNumber.h"

#include "platform/core/FloatText.h"

namespace game {

std::string logNumber(float value) { return engine::shortestText(value); }

std::string logNumber(double value) { return engine::shortestText(value); }

}  // namespace game
