#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// The SVG documents of pictures by name (<art folder>/<name>.svg), each file
// read once. A picture that cannot be drawn (a name that is not plain, no
// file, one too large or too costly to rasterise (SvgCost.h), or one its
// renderer cannot read) writes one log line,
// the first time, and reads as none from then on.
class PictureFiles {
public:
    explicit PictureFiles(std::filesystem::path artDir) : m_dir(std::move(artDir)) {}

    // The document; null when the picture cannot be drawn.
    const std::string* document(const std::string& name);
    // For a renderer that read the document and could not draw it.
    void refuse(const std::string& name, const std::string& why);

    const std::filesystem::path& folder() const { return m_dir; }

    // Larger files are refused rather than read: pictures are small hand-written text.
    static constexpr std::uintmax_t kLargestFile = 8u << 20;

private:
    std::filesystem::path m_dir;
    std::unordered_map<std::string, std::optional<std::string>> m_documents;  // nullopt: cannot be drawn
};

}  // namespace engine
