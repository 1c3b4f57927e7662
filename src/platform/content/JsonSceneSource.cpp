#include "platform/content/JsonSceneSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/ContentNames.h"
#include "platform/content/JsonValues.h"
#include "platform/content/SceneFileBuilder.h"
#include "platform/content/SceneFileError.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kExtension = ".json";

// The parser's words as "line 3, column 7: not valid JSON: <what>", without
// its exception tag and kept to printable ASCII, since it quotes the bytes it
// choked on.
std::string parseErrorText(const json::exception& e) {
    std::string printable = e.what();
    for (char& c : printable)
        if (c < 0x20 || c > 0x7e) c = '?';
    std::string_view text = printable;
    if (const auto tagEnd = text.find("] "); tagEnd != std::string_view::npos) text.remove_prefix(tagEnd + 2);
    constexpr std::string_view kAt = "parse error at ";
    constexpr std::string_view kPlain = "parse error: ";
    std::string out;
    if (text.starts_with(kAt)) {
        text.remove_prefix(kAt.size());
        if (const auto colon = text.find(": "); colon != std::string_view::npos) {
            out.append(text.substr(0, colon)).append(": not valid JSON: ").append(text.substr(colon + 2));
            return out;
        }
    }
    if (text.starts_with(kPlain)) text.remove_prefix(kPlain.size());
    out.append("not valid JSON: ").append(text);
    return out;
}

// "line 2, column 5" of the byte at offset, counted as the parser does.
std::string positionOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

std::string errorText(std::string_view fileLabel, const SceneFileError& e) {
    std::string text(fileLabel);
    text += ": ";
    if (!e.at().isRoot()) text += e.at().text() + ": ";
    return text + e.what();
}

bool readFile(const fs::path& file, std::string& text) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

}  // namespace

fs::path JsonSceneSource::fileOf(std::string_view name) const {
    return m_folder / (std::string(name) + std::string(kExtension));
}

std::string JsonSceneSource::labelOf(std::string_view name) const {
    fs::path folder = m_folder.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    return (folder.filename() / (std::string(name) + std::string(kExtension))).generic_string();
}

bool JsonSceneSource::contains(std::string_view name) const {
    if (!isPlainSceneName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fileOf(name), ec);
}

bool JsonSceneSource::build(std::string_view name, Scene& scene, std::string& error) {
    if (!isPlainSceneName(name)) {
        error = scenefile::quoted(json(std::string(name))) + " is not a scene name";
        return false;
    }
    const fs::path file = fileOf(name);
    const std::string label = labelOf(name);
    std::string text;
    if (!readFile(file, text)) {
        error = label + ": can't be read";
        return false;
    }
    return buildFromText(text, label, scene, error);
}

bool JsonSceneSource::buildFromText(std::string_view text, std::string_view fileLabel, Scene& scene,
                                    std::string& error) {
    // The parser takes a NUL byte for the end of the text and would quietly
    // skip whatever follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = std::string(fileLabel) + ": " + positionOf(text, nul) + ": not valid JSON: a NUL byte";
        return false;
    }
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = std::string(fileLabel) + ": " + parseErrorText(e);
        return false;
    }
    // Our own batch: no hook sees a half-set component. A failed build takes
    // its objects away itself, whether or not the caller's batch discards.
    scene.beginBatch();
    SceneFileBuilder builder(scene, std::string(fileLabel));
    bool built = false;
    try {
        builder.build(document);
        built = true;
    } catch (const SceneFileError& e) {
        error = errorText(fileLabel, e);
    } catch (const std::exception& e) {
        error = std::string(fileLabel) + ": " + e.what();
    }
    if (!built) {
        for (Object* root : builder.roots()) scene.destroyImmediate(*root);
        scene.discardBatch();
        return false;
    }
    scene.endBatch();
    return true;
}

std::vector<std::string> JsonSceneSource::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code typeError;
        if (file.extension() != kExtension || !it->is_regular_file(typeError)) continue;
        std::string stem = file.stem().string();
        if (isPlainSceneName(stem)) names.push_back(std::move(stem));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
