#pragma once

#include <string>

namespace game {

// A float as a log line shows it: the shortest text that reads back as the
// same value, so whole numbers print without a fraction ("3", "0.25").
std::string logNumber(float value);
std::string logNumber(double value);

}  // namespace game
