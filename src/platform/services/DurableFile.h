#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed };

// What stands at a path, without following a symlink there.
enum class PathKind { Missing, RegularFile, Other, Unknown };
// Unknown when the path cannot be looked at (a folder on the way is locked);
// otherwise kindName says what it is, for messages.
PathKind pathKind(const std::filesystem::path& path, std::string& kindName);

// The whole content of the regular file at path, at most maxBytes of it: a
// symlink, a device or a pipe is not read, and a larger file is an error.
ReadStatus readWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& content,
                         std::string& error);

// Writes a new temp file next to path, syncs it, renames it over path and syncs
// the folder, so after a crash at any point path holds the old or the new
// content in full. Missing folders are created. On false, path is unchanged.
bool replaceFileDurably(const std::filesystem::path& path, std::string_view content, std::string& error);

// A writer killed between creating and renaming its temp file leaves it
// behind. Only ones older than minAge go, so a live writer's file is left alone.
void removeStaleTempFiles(const std::filesystem::path& path, std::chrono::seconds minAge);

// After a rename or create in folder, so the folder entry itself survives a power cut.
bool syncFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
