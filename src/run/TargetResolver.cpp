/*
 * Finds the object a parsed target means and gives its world point. findObject starts from a named
 * object or from the one a component field refers to, then walks down the child path; worldPoint
 * builds on it, while screenPointOf is a separate step for the caller. No result is kept between
 * calls, so each lookup asks the scene again. Failure is a null or an empty optional, without a
 * reason.
 */
#include "run/TargetResolver.h"

#include <span>

#include "run/TextScan.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace headless {

namespace {

using engine::Object;

Object* childNamed(const Object& parent, const std::string& part, bool activeOnly) {
    bool named = false;
    for (Object* c : parent.children()) {
        if (c->name() != part) continue;
        named = true;
        // An inactive match is passed over here, as a later child of the same name may be active.
        if (!activeOnly || c->activeInHierarchy()) return c;
    }
    // A name match rules out the position: if the only child called "1" is inactive, the active
    // pass gives null, not the child at position 1.
    if (named) return nullptr;
    // A number reaches the child at that position when no child has it as a name.
    const auto index = readUnsigned(part);
    if (!index || *index >= parent.children().size()) return nullptr;
    Object* c = parent.children()[static_cast<std::size_t>(*index)];
    return !activeOnly || c->activeInHierarchy() ? c : nullptr;
}

Object* walk(Object* from, std::span<const std::string> parts, bool activeOnly) {
    for (const auto& part : parts) {
        if (!from) return nullptr;
        from = childNamed(*from, part, activeOnly);
    }
    return from;
}

// Active objects first, and only when no active path exists any object.
template <class Start>
Object* findPreferringActive(std::span<const std::string> parts, Start start) {
    if (Object* found = walk(start(true), parts, true)) return found;
    return walk(start(false), parts, false);
}

}  // namespace

Object* TargetResolver::findByField(const ReplayTarget& target) const {
    // Only the first component of the class counts, even when its field is empty.
    engine::Component* holder = nullptr;
    m_engine.scene().findFirst([&](Object& o) {
        for (const auto& c : o.components())
            if (!c->destroying() && c->type().name == target.className) {
                holder = c.get();
                return true;
            }
        return false;
    });
    if (!holder) return nullptr;
    const engine::FieldInfo* field = holder->type().field(target.fieldName);
    // An index must be given exactly when the field is an array; a single reference written with
    // [0] finds nothing.
    if (!field || (field->kind != engine::FieldKind::Object && field->kind != engine::FieldKind::Component) ||
        field->isArray != (target.index >= 0))
        return nullptr;
    void* address = field->address(*holder);
    if (field->isArray) {
        if (static_cast<std::size_t>(target.index) >= field->size(address)) return nullptr;
        address = field->element(address, static_cast<std::size_t>(target.index));
    }
    void* raw = engine::slots().get(field->getRef(address));
    if (!raw) return nullptr;
    // The slot gives an untyped pointer, so the field's kind has to choose the cast; a component
    // leads to the object that holds it.
    return field->kind == engine::FieldKind::Object ? static_cast<Object*>(raw)
                                                    : &static_cast<engine::Component*>(raw)->object();
}

Object* TargetResolver::findObject(const ReplayTarget& target) const {
    switch (target.kind) {
        case ReplayTarget::Kind::Point:
            return nullptr;
        case ReplayTarget::Kind::Field:
            // A known class settles the meaning: even an empty field is not retried as an object's
            // name. For an unknown one the first part is taken back from the text, so
            // "Door.Left[2]/Knob" starts at "Door.Left[2]".
            if (engine::TypeRegistry::instance().find(target.className)) {
                Object* base = findByField(target);
                // The base ignores the active flag, so an inactive object is still found through a
                // field.
                return findPreferringActive(target.path, [base](bool) { return base; });
            }
            // Not a class the game knows: "Door.Left" is then an object's name.
            return findFromNamed(target.text.substr(0, target.text.find('/')), target.path);
        case ReplayTarget::Kind::Name:
            // front() needs a non-empty path, which parseTarget ensures for name targets.
            return findFromNamed(target.path.front(), std::span(target.path).subspan(1));
    }
    return nullptr;
}

// Each pass tries one starting object; a path that fails below it is not retried from another of
// the same name.
Object* TargetResolver::findFromNamed(const std::string& first, std::span<const std::string> rest) const {
    const engine::Scene& scene = m_engine.scene();
    return findPreferringActive(
        rest, [&](bool activeOnly) { return (activeOnly ? scene.find(first) : scene.findAny(first)).get(); });
}

std::optional<engine::Vec3> TargetResolver::worldPoint(const ReplayTarget& target) const {
    if (target.kind == ReplayTarget::Kind::Point) return engine::Vec3{target.point.x, target.point.y, 0};
    const Object* object = findObject(target);
    if (!object) return std::nullopt;
    if (const auto* box = object->findComponent<engine::BoxCollider>()) {
        const engine::Bounds b = box->worldBounds();
        return (b.min + b.max) * 0.5f;
    }
    return object->position();
}

std::optional<engine::Vec2> TargetResolver::screenPointOf(engine::Vec3 world) const {
    const engine::Camera* camera = m_engine.mainCamera();
    if (!camera) return std::nullopt;
    const engine::Vec3 screen = camera->worldToScreenPoint(world);
    return engine::Vec2{screen.x, screen.y};
}

}  // namespace headless
