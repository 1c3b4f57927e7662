#pragma once

#include "platform/text/Translate.h"

namespace engine {

// What a second game on the same preferences (a second window or tab) shows
// the grown-ups, in their language: it plays on and saves nothing.
inline constexpr const char* kOpenElsewhereNotice =
    trLater("For grown-ups: this game is already open in another window; this one saves nothing.");

}  // namespace engine
