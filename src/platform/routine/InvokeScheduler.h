#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

// Delayed calls of a method by name on one component, once or repeating.
class InvokeScheduler {
public:
    void add(Id component, std::string_view method, double due, double interval);
    void cancel(Id component);
    void cancel(Id component, std::string_view method);
    bool pending(Id component, std::string_view method) const;
    // Calls everything due at gameTime; calls added meanwhile wait for the next step.
    void runDue(double gameTime);
    std::size_t count() const { return m_calls.size(); }

private:
    struct Call {
        Id component;
        std::string method;
        double due = 0;
        double interval = -1;  // negative: once
        bool cancelled = false;
    };
    std::vector<Call> m_calls;
};

}  // namespace engine
