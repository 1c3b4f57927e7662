#pragma once

#include <string>

#include "platform/core/Math.h"

namespace headless {

// Numbers as the log and the dump print them. Outputs are compared as text,
// so a value that rounds to zero never prints as "-0.00".
std::string fixed2(double value);
std::string pointText(engine::Vec2 point);  // "(1.00, -2.50)"
std::string pointText(engine::Vec3 point);  // "(1.00, -2.50, 0.00)"
// Seconds as written in a script: "0.5", "2", "1e-05".
std::string secondsText(double seconds);

}  // namespace headless
