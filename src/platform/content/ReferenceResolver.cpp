/*
 * Holds object paths until a file's objects exist, then turns each into an id and stores it in its
 * field. queue only records; resolveAll works through the entries in the order they came and
 * empties the list. A miss is logged and the field is not written, so it keeps the empty id it was
 * given before queueing.
 */
#include "platform/content/ReferenceResolver.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/content/JsonValues.h"
#include "platform/core/DebugLog.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {

void ReferenceResolver::queue(Component& owner, const FieldInfo& field, std::optional<std::size_t> element,
                              std::string path, JsonPointer at) {
    // The component and the field are kept as pointers, so both must stay where they are until
    // resolveAll has run.
    m_pending.push_back({&owner, &field, element, std::move(path), std::move(at)});
}

namespace {

// Each name of the path picks the first object of that name among its
// siblings, as Object::findChild does.
Object* findByPath(const std::vector<Object*>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Object* root : roots) {
        if (root->name() != first) continue;
        // Only the first root of that name is tried. With two roots "Door", the path "Door/Handle"
        // fails if just the second has a "Handle".
        return slash == std::string_view::npos ? root : root->findChild(path.substr(slash + 1)).get();
    }
    return nullptr;
}

}  // namespace

void ReferenceResolver::resolveAll(const std::vector<Object*>& roots) {
    for (const Pending& pending : m_pending) resolve(pending, roots);
    m_pending.clear();
}

void ReferenceResolver::resolve(const Pending& pending, const std::vector<Object*>& roots) const {
    const FieldInfo& field = *pending.field;
    Object* found = findByPath(roots, pending.path);
    if (!found) {
        reportMiss(pending, "no object " + scenefile::quoted(nlohmann::json(pending.path)));
        return;
    }
    Id target = found->id();
    if (field.kind == FieldKind::Component) {
        // A field that has no way to look up its component counts as a miss.
        target = field.findComponent ? field.findComponent(*found) : Id{};
        if (!target) {
            reportMiss(pending, scenefile::quoted(nlohmann::json(pending.path)) + " has no " + field.componentType);
            return;
        }
    }
    // The address is worked out now rather than stored in queue, so it is right even if the
    // array's storage has moved since.
    void* address = field.address(*pending.owner);
    if (pending.element) address = field.element(address, *pending.element);
    field.setRef(address, target);
}

void ReferenceResolver::reportMiss(const Pending& pending, const std::string& problem) const {
    debugLog().write(m_fileLabel + ": " + pending.at.text() + ": " + problem + "; the reference stays empty");
}

}  // namespace engine
