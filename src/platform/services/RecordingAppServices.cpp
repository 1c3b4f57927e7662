/*
 * Records a URL only after the shared check accepts it, so a refused one is logged and leaves no
 * entry.
 */
#include "platform/services/RecordingAppServices.h"

#include "platform/services/OpenableUrl.h"

namespace engine {

RecordingAppServices::RecordingAppServices(std::string applicationId)
    : BasicAppServices(std::move(applicationId)) {}

bool RecordingAppServices::openUrl(std::string_view url) {
    if (!acceptUrlOrLog(url)) return false;
    m_openedUrls.emplace_back(url);
    return true;
}

}  // namespace engine
