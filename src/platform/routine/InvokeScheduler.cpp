/*
 * Keeps delayed calls in a flat list and runs those whose time has come, finding each target by id
 * and its method by name at the moment of the call. Cancelling only marks an entry, so indices
 * stay valid while a called method cancels others; the marked entries are erased at the end of a
 * run.
 */
#include "platform/routine/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/DebugLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/ContentContext.h"
#include "platform/scene/Object.h"

namespace engine {

void InvokeScheduler::add(Id component, std::string_view method, double due, double interval) {
    m_calls.push_back({component, std::string(method), due, interval, false});
}

void InvokeScheduler::cancel(Id component) {
    for (auto& call : m_calls)
        if (call.component == component) call.cancelled = true;
}

void InvokeScheduler::cancel(Id component, std::string_view method) {
    for (auto& call : m_calls)
        if (call.component == component && call.method == method) call.cancelled = true;
}

bool InvokeScheduler::pending(Id component, std::string_view method) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& call) {
        return !call.cancelled && call.component == component && call.method == method;
    });
}

void InvokeScheduler::runDue(double gameTime) {
    constexpr double kEpsilon = 1e-7;
    // The count is fixed up front, so entries appended by a called method lie beyond the loop.
    const std::size_t count = m_calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_calls[i].cancelled || m_calls[i].due > gameTime + kEpsilon) continue;
        auto* target = static_cast<Component*>(slots().get(m_calls[i].component));
        // A component that is gone or being destroyed takes its entry with it.
        if (!target || target->destroying()) {
            m_calls[i].cancelled = true;
            continue;
        }
        const std::string method = m_calls[i].method;
        // The entry is moved on or retired before the call, so a method can cancel its own
        // repetition, and pending no longer reports a single call that is running. A late
        // repeating call catches up once per run: due 1.0 with interval 0.5 at time 2.2 runs once
        // and becomes due at 1.5. The minimum step makes an interval of 0 still advance.
        if (m_calls[i].interval >= 0)
            m_calls[i].due += std::max(m_calls[i].interval, 1e-6);
        else
            m_calls[i].cancelled = true;
        // The call may add or cancel calls; index again afterwards.
        const MethodInfo* info = target->type().method(method);
        if (info) {
            ContentContext::Scope scope(target->type().name, info->name);
            info->invoke(*target, {});
        }
    }
    std::erase_if(m_calls, [](const Call& call) { return call.cancelled; });
}

}  // namespace engine
