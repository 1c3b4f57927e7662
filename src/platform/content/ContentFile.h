#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class SceneFileError;

// What every JSON content file (scenes, sound recipes) shares: reading it,
// naming it in messages and putting its errors into words, so that each
// reader reports "<file>: <place>: <what>" the same way.

// The whole text of a regular file of at most maxBytes; false when it is not
// one or can't be read, and then error ends a message about the file:
// "can't be read" or "is larger than 4194304 bytes".
bool readContentFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& error);

// "scenes/Hall.json": the folder's own name and the file, so that messages
// read the same on every machine.
std::string contentFileLabel(const std::filesystem::path& folder, std::string_view fileName);

// Parses text as plain JSON. On failure error says
// "<label>: line 3, column 7: not valid JSON: <what>" and false comes back.
bool parseContentJson(std::string_view text, std::string_view fileLabel, nlohmann::json& document, std::string& error);

// "<label>: <json pointer>: <what>" (no pointer for the whole file).
std::string contentErrorText(std::string_view fileLabel, const SceneFileError& e);

}  // namespace engine
