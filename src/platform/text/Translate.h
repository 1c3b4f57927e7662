#pragma once

#include <string>
#include <string_view>

namespace engine {

// Every text a person reads goes through here, keyed by its English form (the
// message catalogues' source language). Until a catalogue for the reader's
// language is loaded the English text is the answer. Debug log lines never
// come through here: they are the game's own record.
std::string tr(std::string_view english);

}  // namespace engine
