/*
 * Gives a component its routines and delayed calls by passing them to the engine's schedulers
 * under the component's id, which is also the key for stopping or cancelling them together.
 * Requests are checked here first: a detached or dying component is turned away silently, while an
 * inactive object or an unsuitable method gets a log line.
 */
#include "platform/scene/Behaviour.h"

#include "platform/Engine.h"
#include "platform/core/DebugLog.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

namespace detail {
void startRoutineOn(Component& owner, Routine routine) {
    // For any other component the routine is dropped: it starts suspended, so none of its body has
    // run when its frame is destroyed.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&owner)) behaviour->startRoutine(std::move(routine));
}
}  // namespace detail

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!attached() || destroying()) return {};
    if (!object().activeInHierarchy()) {
        debugLog().write("A routine of " + type().name + " on \"" + object().name() +
                         "\" was not started: the object is inactive");
        return {};
    }
    // The first step runs inside this call, before the handle is returned.
    return engine().routines().start(std::move(routine), id(), type().name);
}

void Behaviour::startRoutine(std::string_view method, const Arg& arg) {
    const MethodInfo* info = type().method(method);
    if (!info) {
        debugLog().write("Call \"" + std::string(method) + "\" on " + type().name + ": no such method");
        return;
    }
    // The scope names this type and method for the duration of the call.
    ContentContext::Scope scope(type().name, info->name);
    info->invoke(*this, arg);
}

void Behaviour::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }

void Behaviour::stopAllRoutines() { engine().routines().stopAll(id()); }

bool Behaviour::routineRunning(RoutineHandle handle) const { return engine().routines().running(handle); }

// A negative interval marks a call that runs once.
void Behaviour::invoke(std::string_view method, float delaySeconds) { invokeRepeating(method, delaySeconds, -1.0f); }

void Behaviour::invokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
    if (!attached() || destroying()) return;
    const MethodInfo* info = type().method(method);
    // The scheduler invokes with an empty argument, so methods that expect one are refused here.
    if (!info || info->arg != ArgKind::None) {
        debugLog().write("Delayed call \"" + std::string(method) + "\" on " + type().name + ": " +
                         (info ? "the method takes an argument" : "no such method"));
        return;
    }
    // A negative delay counts as none: at game time 12, a delay of 1.5 is due at 13.5 and one of
    // -3 at 12. Even then the call waits for the scheduler's runDue.
    const double due = engine().time().gameTime + std::max(0.0f, delaySeconds);
    engine().invokes().add(id(), method, due, intervalSeconds);
}

void Behaviour::cancelInvoke() { engine().invokes().cancel(id()); }

void Behaviour::cancelInvoke(std::string_view method) { engine().invokes().cancel(id(), method); }

bool Behaviour::isInvoking(std::string_view method) const { return engine().invokes().pending(id(), method); }

}  // namespace engine
