/*
 * Answers a component's questions about its owner and passes enable changes to the scene, with
 * fallbacks while unattached.
 */
#include "platform/scene/Component.h"

#include "platform/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace engine {

Object& Component::object() const { return m_object ? *m_object : sentinelOf<Object>(); }

ObjectRef Component::objectRef() const { return ObjectRef(m_object); }

Engine& Component::unattachedEngine() { return Engine::current(); }

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Runs after the flag is stored, so the scene sees the new state; unattached, only the flag
    // changes.
    if (m_object && m_object->scene()) m_object->scene()->refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    // The owner test comes first because the last term dereferences it.
    return m_object && m_enabled && !m_destroying && m_object->activeInHierarchy();
}

}  // namespace engine
