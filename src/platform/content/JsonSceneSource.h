#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace engine {

class Scene;

// Scenes read from JSON files, one per scene: <folder>/<Name>.json, in the
// format of docs/SCENES.md. Only plain names (letters, digits, '_', '-',
// ' ') are ever looked up, so no name reaches outside the folder.
class JsonSceneSource : public SceneSource {
public:
    // Fifty times the largest scene; a larger file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    explicit JsonSceneSource(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    bool contains(std::string_view name) const override;
    bool build(std::string_view name, Scene& scene, std::string& error) override;
    // Parses the file into the kept parses, so that its build only compares the text.
    void readAhead(std::string_view name) override;
    // Whether a parse of the scene's file is kept (read ahead or built before).
    bool hasParsed(std::string_view name) const { return m_parsed.find(name) != m_parsed.end(); }

    // Builds scene text read elsewhere; fileLabel starts every error text.
    // On an error, error says what is wrong and the objects made by then are
    // gone again; on success, outside any open batch, the new objects wake at
    // once.
    static bool buildFromText(std::string_view json, std::string_view fileLabel, Scene& scene, std::string& error);

    // The scenes in the folder, sorted.
    std::vector<std::string> sceneNames() const;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    struct Parsed;
    // Builds from a parsed document; the same steps as buildFromText.
    static bool buildFromDocument(const Parsed& parsed, std::string_view fileLabel, Scene& scene, std::string& error);

    // The file's parse, the kept one while its text is unchanged; null, with
    // the reason in error, when it cannot be read or parsed.
    const Parsed* parsedOf(std::string_view name, const std::string& label, std::string& error);

    std::filesystem::path fileOf(std::string_view name) const;
    // "scenes/Hall.json": the folder's own name and the file, so that log
    // lines read the same on every machine.
    std::string labelOf(std::string_view name) const;

    std::filesystem::path m_folder;
    // The last text read for each scene and its parse: a scene loaded again
    // from an unchanged file is not parsed again.
    std::map<std::string, std::shared_ptr<const Parsed>, std::less<>> m_parsed;
};

}  // namespace engine
