#include "platform/render/PictureFiles.h"


#include "platform/content/ContentFile.h"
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
    std::string text;
    // A read that fails part-way (an unreadable disk block, a file that is no file) is an error here, not an exception.
    if (std::string why; !readContentFile(file, kLargestFile, text, why)) {
        if (why == "can't be read")
            refuse(name, "has no file " + logSafe(file.string()));
        else if (why.starts_with("is larger"))
            refuse(name, "is too large (more than " + std::to_string(kLargestFile) + " bytes)");
        else
            refuse(name, "cannot be read from " + logSafe(file.string()) + " (" + logSafe(why) + ")");
        return nullptr;
    }
    if (const std::string problem = svgCostProblem(text); !problem.empty()) {
        refuse(name, problem);
        return nullptr;
    }
    return &*(m_documents[name] = std::move(text));
}

}  // namespace engine
