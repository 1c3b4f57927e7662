#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>

namespace engine {

// A growable array of plain values whose empty state is a constant, so that
// a constinit global can hold one: std::vector's constructor is not
// constexpr in every standard library (the browser build's older libc++).
template <typename T>
class PlainArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

public:
    constexpr PlainArray() = default;
    ~PlainArray() { std::free(m_data); }
    PlainArray(const PlainArray&) = delete;
    PlainArray& operator=(const PlainArray&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T& back() { return m_data[m_size - 1]; }

    void push_back(const T& value) {
        if (m_size == m_capacity) grow();
        m_data[m_size++] = value;
    }
    void pop_back() { --m_size; }

private:
    void grow() {
        const std::size_t capacity = m_capacity == 0 ? 64 : m_capacity * 2;
        void* bigger = std::realloc(m_data, capacity * sizeof(T));
        if (!bigger) throw std::bad_alloc();
        m_data = static_cast<T*>(bigger);
        m_capacity = capacity;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace engine
