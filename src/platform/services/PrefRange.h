#pragma once

#include <string_view>

#include "platform/services/PrefStore.h"

namespace engine {

// A stored value read into what the game can hold: a hand-edited file or an
// older build may hold any int. Out of range it is brought to the nearest
// bound, with one log line; the stored value itself stays as it was.
// reported, when given, keeps a caller that reads the same key again and
// again to that one line.
int readPrefWithin(const PrefStore& prefs, std::string_view key, int defaultValue, int lowest, int highest,
                   bool* reported = nullptr);

}  // namespace engine
