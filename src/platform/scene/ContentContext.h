#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which behaviour and method the engine is running, so that a content error
// (a missing object, component or array element) can say where it was met.
class ContentContext {
public:
    struct Where {
        std::string_view owner;
        std::string_view method;
    };

    // Inline and one pointer wide: every routine resume and hook call opens one.
    class Scope {
    public:
        Scope(std::string_view owner, std::string_view method) : m_where{owner, method}, m_outer(s_current) {
            s_current = &m_where;
        }
        ~Scope() { s_current = m_outer; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Where m_where;
        const Where* m_outer;
    };

    static std::string_view owner() { return s_current ? s_current->owner : std::string_view(); }
    static std::string_view method() { return s_current ? s_current->method : std::string_view(); }
    // "Owner.method: " or "" outside any behaviour.
    static std::string prefix();

private:
    static inline const Where* s_current = nullptr;
};

}  // namespace engine
