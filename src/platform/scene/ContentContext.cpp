#include "platform/scene/ContentContext.h"

#include <string>

#include "platform/core/DebugLog.h"
#include "platform/scene/Ref.h"

namespace engine {

namespace {
std::string_view g_owner;
std::string_view g_method;
}  // namespace

ContentContext::Scope::Scope(std::string_view owner, std::string_view method)
    : m_owner(g_owner), m_method(g_method) {
    g_owner = owner;
    g_method = method;
}

ContentContext::Scope::~Scope() {
    g_owner = m_owner;
    g_method = m_method;
}

std::string_view ContentContext::owner() { return g_owner; }
std::string_view ContentContext::method() { return g_method; }

std::string ContentContext::prefix() {
    if (g_owner.empty()) return {};
    std::string text(g_owner);
    if (!g_method.empty()) {
        text += '.';
        text += g_method;
    }
    text += ": ";
    return text;
}

void reportMissing(std::string_view what) {
    debugLog().write(ContentContext::prefix() + "missing " + std::string(what));
}

void reportMissingElement(std::string_view arrayLabel, long index, long size) {
    debugLog().write(ContentContext::prefix() + "missing element " + std::to_string(index) + " of " +
                     std::string(arrayLabel) + " (it has " + std::to_string(size) + ")");
}

}  // namespace engine
