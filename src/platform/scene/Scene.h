#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace engine {

class Engine;

// The objects of the loaded scene and those kept alive across loads, with
// their lifecycle: awake and enable on activation, start before the first
// update, disable and destroy on the way out. Destruction is queued and
// applied at one point of the frame.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return m_engine; }

    Object& createObject(std::string name, Object* parent = nullptr);
    // A deep copy with its components; references inside the copied tree
    // point into the copy. Keeps the original's local transform under parent.
    Object& instantiate(const Object& original, Object* parent);

    // Exact, case-sensitive, active objects only, scene order; "a/b" walks down.
    ObjectRef find(std::string_view nameOrPath) const;
    // Also finds inactive objects: for tools, replays and the loader.
    ObjectRef findAny(std::string_view nameOrPath) const;
    // The first object, depth-first in scene order, for which match is true.
    Object* findFirst(const std::function<bool(Object&)>& match) const;

    // Queued to the destruction point of this frame, or delay seconds later.
    void destroy(Object& object, float delaySeconds = 0);
    void destroy(Component& component, float delaySeconds = 0);
    void destroyImmediate(Object& object);
    void destroyImmediate(Component& component);
    void keepAlive(Object& object);

    const std::vector<Object*>& roots() const { return m_roots; }
    std::size_t objectCount() const { return m_objects.size(); }
    void forEachObject(const std::function<void(Object&)>& visit) const;

    // While a batch is open, new components wait for endBatch to wake.
    void beginBatch();
    void endBatch();
    void discardBatch();

    // Frame steps, called by the engine.
    void runStarts();
    void runUpdates();
    void processDestroys(double now);
    void clearForLoad();

    // Lifecycle bookkeeping, called by objects and components.
    void registerComponent(Component& component);
    void refreshComponent(Component& component);
    void adoptRoot(Object& object);
    void dropRoot(Object& object);

private:
    static Object* firstInTree(Object& object, const std::function<bool(Object&)>& match);
    void destroyTree(Object& object);
    void releaseComponent(Component& component);
    void compactComponents();

    Engine& m_engine;
    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Object*> m_roots;
    std::vector<Component*> m_components;  // creation order; null once gone
    // Those of m_components whose class has an update, the same way: a frame
    // reads no other component to find them.
    std::vector<Component*> m_updaters;
    bool m_componentsDirty = false;
    // Some component was enabled since the last look for starts to run:
    // most frames none was, and the look is skipped.
    bool m_startsDue = true;
    int m_batchDepth = 0;
    std::vector<Object*> m_batch;

    struct PendingDestroy {
        Id target;
        bool isObject;
        double at;
    };
    std::vector<PendingDestroy> m_pending;
};

}  // namespace engine
