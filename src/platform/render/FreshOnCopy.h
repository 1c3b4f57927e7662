#pragma once

namespace engine {

// Run-time state of a component (voices, live particles, a drag) that a copy
// must not share: instantiate copies a component's settings, and the copy
// starts with a fresh T of its own.
template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) = delete;

    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }

private:
    T m_value = T();
};

}  // namespace engine
