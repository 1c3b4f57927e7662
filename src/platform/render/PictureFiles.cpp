/*
 * Loads picture texts on demand and remembers the outcome for each name, good or bad. A name
 * passes through checks from cheap to costly, and the first that fails ends in refuse(), whose
 * stored nullopt answers later requests without touching the disk or the log.
 */
#include "platform/render/PictureFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/content/ContentNames.h"
#include "platform/core/DebugLog.h"
#include "platform/render/SvgCost.h"
#include "platform/services/LogText.h"

namespace engine {

namespace fs = std::filesystem;

void PictureFiles::refuse(const std::string& name, const std::string& why) {
    // Replaces a text that was already loaded, so a pointer document() returned earlier for this
    // name is no longer valid.
    m_documents[name] = std::nullopt;
    debugLog().write("picture \"" + logSafe(name) + "\" " + why + "; drawn as a magenta box");
}

const std::string* PictureFiles::document(const std::string& name) {
    if (const auto known = m_documents.find(name); known != m_documents.end())
        return known->second ? &*known->second : nullptr;
    // Names come from scene files and game code: never a path out of the art folder.
    if (!isPlainAssetName(name)) {
        refuse(name, "is not a plain picture name");
        return nullptr;
    }
    const fs::path file = m_dir / (name + ".svg");
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        refuse(name, "has no file " + logSafe(file.string()));
        return nullptr;
    }
    if (bytes > kLargestFile) {
        refuse(name, "is too large (" + std::to_string(bytes) + " bytes)");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened ends here rather than being kept as an empty document.
    if (!in.good() && !in.eof()) {
        refuse(name, "cannot be read from " + logSafe(file.string()));
        return nullptr;
    }
    if (const std::string problem = svgCostProblem(text); !problem.empty()) {
        refuse(name, problem);
        return nullptr;
    }
    // Map elements do not move when others are added, so the pointer outlasts later loads.
    return &*(m_documents[name] = std::move(text));
}

}  // namespace engine
