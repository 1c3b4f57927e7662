/*
 * Builds scenes from the JSON files of one folder, each found by its scene name. build() checks
 * the name, gets the document from parsedOf() and passes it to buildFromDocument(), which
 * buildFromText() also uses for text it is handed. Parsed documents stay in m_parsed, so
 * readAhead() can do the parsing before build() needs it.
 */
#include "platform/content/JsonSceneSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/ContentFile.h"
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

}  // namespace

fs::path JsonSceneSource::fileOf(std::string_view name) const {
    return m_folder / (std::string(name) + std::string(kExtension));
}

std::string JsonSceneSource::labelOf(std::string_view name) const {
    return contentFileLabel(m_folder, std::string(name) + std::string(kExtension));
}

bool JsonSceneSource::contains(std::string_view name) const {
    if (!isPlainSceneName(name)) return false;
    // Anything at the path (a folder, a pipe, a link going round) is the scene's
    // file gone wrong, for build() to say what is wrong with it.
    std::error_code ec;
    // Looks at a link itself, not at its target, so a dangling link counts as contained.
    return fs::symlink_status(fileOf(name), ec).type() != fs::file_type::not_found && !ec;
}

// The text is kept beside its document so that parsedOf() can tell whether the file has changed.
struct JsonSceneSource::Parsed {
    std::string text;
    json document;
};

// The file is read on every call; only the parsing is saved, when the text is the same as before.
// The result belongs to m_parsed and lasts until that entry is replaced.
const JsonSceneSource::Parsed* JsonSceneSource::parsedOf(std::string_view name, const std::string& label,
                                                        std::string& error) {
    std::string text;
    if (std::string why; !readContentFile(fileOf(name), kMaxFileBytes, text, why)) {
        error = label + ": " + why;
        return nullptr;
    }
    auto cached = m_parsed.find(name);
    if (cached == m_parsed.end() || cached->second->text != text) {
        auto parsed = std::make_shared<Parsed>();
        // A failed parse leaves before the map is touched, so an older entry stays.
        if (!parseContentJson(text, label, parsed->document, error)) return nullptr;
        parsed->text = std::move(text);
        cached = m_parsed.insert_or_assign(std::string(name), std::move(parsed)).first;
    }
    return cached->second.get();
}

bool JsonSceneSource::build(std::string_view name, Scene& scene, std::string& error) {
    if (!isPlainSceneName(name)) {
        error = scenefile::quoted(json(std::string(name))) + " is not a scene name";
        return false;
    }
    const std::string label = labelOf(name);
    const Parsed* parsed = parsedOf(name, label, error);
    return parsed && buildFromDocument(*parsed, label, scene, error);
}

void JsonSceneSource::readAhead(std::string_view name) {
    if (!isPlainSceneName(name)) return;
    std::string error;
    // The error is dropped here: build() reads the file again and reports it then.
    parsedOf(name, labelOf(name), error);
}

bool JsonSceneSource::buildFromText(std::string_view text, std::string_view fileLabel, Scene& scene,
                                    std::string& error) {
    Parsed parsed;
    if (!parseContentJson(text, fileLabel, parsed.document, error)) return false;
    return buildFromDocument(parsed, fileLabel, scene, error);
}

bool JsonSceneSource::buildFromDocument(const Parsed& parsed, std::string_view fileLabel, Scene& scene,
                                        std::string& error) {
    const json& document = parsed.document;
    // Our own batch: no hook sees a half-set component. A failed build takes
    // its objects away itself, whether or not the caller's batch discards.
    scene.beginBatch();
    // Declared outside the try block because a failed build still needs its roots() for the
    // cleanup.
    SceneFileBuilder builder(scene, std::string(fileLabel));
    bool built = false;
    try {
        builder.build(document);
        built = true;
    } catch (const SceneFileError& e) {
        error = contentErrorText(fileLabel, e);
    } catch (const std::exception& e) {
        error = std::string(fileLabel) + ": " + e.what();
    }
    if (!built) {
        // The objects go while the batch is still open, and only then is the batch discarded.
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
    // A folder that can't be opened gives an empty list; an error partway keeps the names found so
    // far.
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // Kept apart from ec, so that one entry whose type can't be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (file.extension() != kExtension || !it->is_regular_file(typeError)) continue;
        std::string stem = file.stem().string();
        if (isPlainSceneName(stem)) names.push_back(std::move(stem));
    }
    // A directory is listed in no set order, so sorting gives callers a stable one.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
