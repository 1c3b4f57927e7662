#pragma once

#include <string_view>

#include "platform/reflect/Arg.h"
#include "platform/reflect/ClassDecl.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace engine {

// A game behaviour: a component with timed routines and delayed calls.
class Behaviour : public Component {
public:
    // Runs the first step at once; the routine ends with this behaviour and
    // when its object is deactivated. Refused (one log line) on an inactive object.
    RoutineHandle startRoutine(Routine routine);
    // Calls a declared method by name; a routine method is started as one.
    void startRoutine(std::string_view method, const Arg& arg = {});
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool routineRunning(RoutineHandle handle) const;

    // Delayed calls of a declared method by name, ended with this behaviour.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
};

template <class T>
using BehaviourOf = ComponentOf<T, Behaviour>;

}  // namespace engine
