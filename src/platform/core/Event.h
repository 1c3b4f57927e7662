#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Callbacks that any code may join or leave and only Owner raises. Joining
// and leaving put a whole new list in place of the old one, so they are safe
// from any thread, and a callback may join or leave while the event is raised:
// a raise calls the list as it stood when the raise began.
template <class Owner, class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    // Names one subscription, for leaving again; never 0.
    using Token = int;

    Event() = default;
    // A copied behaviour starts without subscribers: they followed the original.
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;

    Token subscribe(Callback callback) {
        std::lock_guard lock(m_mutex);
        auto next = std::make_shared<List>(*m_list);
        const Token token = ++m_lastToken;
        next->push_back({token, std::move(callback)});
        m_list = std::move(next);
        return token;
    }

    void unsubscribe(Token token) {
        std::lock_guard lock(m_mutex);
        auto next = std::make_shared<List>(*m_list);
        std::erase_if(*next, [token](const Entry& e) { return e.token == token; });
        m_list = std::move(next);
    }

    bool hasSubscribers() const { return !snapshot()->empty(); }

private:
    friend Owner;

    struct Entry {
        Token token;
        Callback callback;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> snapshot() const {
        std::lock_guard lock(m_mutex);
        return m_list;
    }

    void raise(Args... args) const {
        const auto list = snapshot();
        for (const Entry& e : *list) e.callback(args...);
    }

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_list = std::make_shared<const List>();
    Token m_lastToken = 0;
};

}  // namespace engine
