#pragma once

#include <string_view>

namespace engine {

// Which behaviour and method the engine is running, so that a content error
// (a missing object, component or array element) can say where it was met.
class ContentContext {
public:
    class Scope {
    public:
        Scope(std::string_view owner, std::string_view method);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string_view m_owner, m_method;
    };

    static std::string_view owner();
    static std::string_view method();
    // "Owner.method: " or "" outside any behaviour.
    static std::string prefix();
};

}  // namespace engine
