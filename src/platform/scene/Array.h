/*
 * Wraps a vector with a checked index operator, so that a bad index gives a report and a blank
 * element; iteration and items() reach the vector directly.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

// A scene-filled array. Reading past its end reports the missing element and
// yields an empty value instead of touching memory that is not there.
template <class T>
class Array {
public:
    Array() = default;
    Array(std::initializer_list<T> items) : m_items(items) {}
    explicit Array(std::vector<T> items) : m_items(std::move(items)) {}

    T& operator[](long index) {
        // Index and size are both signed, so -1 fails here as plainly as index 3 of 3 elements.
        if (index >= 0 && index < size()) return m_items[static_cast<std::size_t>(index)];
        reportMissingElement(m_label ? m_label : "array", index, size());
        // One blank per element type, reset on each miss: whatever a caller wrote into it is gone
        // by the next bad read.
        static T empty;
        empty = T{};
        return empty;
    }
    const T& operator[](long index) const { return const_cast<Array&>(*this)[index]; }

    long size() const { return static_cast<long>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    void push_back(T item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }
    std::vector<T>& items() { return m_items; }
    const std::vector<T>& items() const { return m_items; }

    void setLabel(const char* label) { m_label = label; }

private:
    std::vector<T> m_items;
    // Not owned: the text must outlive its use here.
    const char* m_label = nullptr;
};

}  // namespace engine
