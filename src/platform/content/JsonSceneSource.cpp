#include "platform/content/JsonSceneSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/ContentNames.h"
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

bool JsonSceneSource::contains(std::string_view name) const {
    if (!isPlainSceneName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fileOf(name), ec);
}

bool JsonSceneSource::build(std::string_view name, Scene& scene, std::string& error) {
    if (!isPlainSceneName(name)) {
        error.assign("\"").append(name).append("\" is not a scene name");
        return false;
    }
    const fs::path file = fileOf(name);
    std::string text;
    if (!readFile(file, text)) {
        error = file.string() + ": can't be read";
        return false;
    }
    return buildFromText(text, file.string(), scene, error);
}

bool JsonSceneSource::buildFromText(std::string_view text, std::string_view fileLabel, Scene& scene,
                                    std::string& error) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = std::string(fileLabel) + ": " + parseErrorText(e);
        return false;
    }
    // Our own batch: no hook sees a half-set component, and a failed build
    // leaves nothing behind even when no one else opened a batch.
    scene.beginBatch();
    try {
        SceneFileBuilder(scene, std::string(fileLabel)).build(document);
    } catch (const SceneFileError& e) {
        scene.discardBatch();
        error = errorText(fileLabel, e);
        return false;
    } catch (const std::exception& e) {
        scene.discardBatch();
        error = std::string(fileLabel) + ": " + e.what();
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
