#pragma once

#include <string_view>

namespace engine {

// Which behaviour and method the engine is running, so that a content error
// (a missing object, component or array element) can say where it was met.
namespace detail {
inline std::string_view g_contentOwner;
inline std::string_view g_contentMethod;
}  // namespace detail

class ContentContext {
public:
    // Inline: every routine resume and hook call opens one.
    class Scope {
    public:
        Scope(std::string_view owner, std::string_view method)
            : m_owner(detail::g_contentOwner), m_method(detail::g_contentMethod) {
            detail::g_contentOwner = owner;
            detail::g_contentMethod = method;
        }
        ~Scope() {
            detail::g_contentOwner = m_owner;
            detail::g_contentMethod = m_method;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string_view m_owner, m_method;
    };

    static std::string_view owner() { return detail::g_contentOwner; }
    static std::string_view method() { return detail::g_contentMethod; }
    // "Owner.method: " or "" outside any behaviour.
    static std::string prefix();
};

}  // namespace engine
