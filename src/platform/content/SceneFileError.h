#pragma once

#include <stdexcept>
#include <string>

#include "platform/content/JsonPointer.h"

namespace engine {

// A content error met while reading a scene file or a sound recipe: where,
// and what is wrong. Thrown inside the readers only; they turn it into their
// error text (contentErrorText).
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(const JsonPointer& at, const std::string& problem) : std::runtime_error(problem), m_at(at) {}

    const JsonPointer& at() const { return m_at; }

private:
    JsonPointer m_at;
};

}  // namespace engine
