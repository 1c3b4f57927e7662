#include "platform/content/ReferenceResolver.h"

#include "platform/core/DebugLog.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {

void ReferenceResolver::addObject(const std::string& path, Object& object) { m_objects.emplace(path, &object); }

void ReferenceResolver::queue(Component& owner, const FieldInfo& field, std::optional<std::size_t> element,
                              std::string path, JsonPointer at) {
    m_pending.push_back({&owner, &field, element, std::move(path), std::move(at)});
}

void ReferenceResolver::resolveAll() {
    for (const Pending& pending : m_pending) resolve(pending);
    m_pending.clear();
}

void ReferenceResolver::resolve(const Pending& pending) const {
    const FieldInfo& field = *pending.field;
    const auto found = m_objects.find(pending.path);
    if (found == m_objects.end()) {
        reportMiss(pending, "no object \"" + pending.path + "\"");
        return;
    }
    Id target = found->second->id();
    if (field.kind == FieldKind::Component) {
        target = field.findComponent ? field.findComponent(*found->second) : Id{};
        if (!target) {
            reportMiss(pending, "\"" + pending.path + "\" has no " + field.componentType);
            return;
        }
    }
    void* address = field.address(*pending.owner);
    if (pending.element) address = field.element(address, *pending.element);
    field.setRef(address, target);
}

void ReferenceResolver::reportMiss(const Pending& pending, const std::string& problem) const {
    debugLog().write(m_fileLabel + ": " + pending.at.text() + ": " + problem + "; the reference stays empty");
}

}  // namespace engine
