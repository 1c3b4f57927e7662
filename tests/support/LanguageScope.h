#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/text/Translate.h"

namespace engine::testkit {

// Shows texts in a language of the shipped catalogues for a test's while,
// then in English again: the reading language is the whole process's.
class LanguageScope {
public:
    explicit LanguageScope(const Language& language) { use(language); }
    ~LanguageScope() {
        std::string ignored;
        useLanguage(english(), {}, ignored);
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    void use(const Language& language) {
        std::string problem;
        useLanguage(language, TB_CONTENT_DIR, problem);
        if (!problem.empty()) throw std::runtime_error(problem);
    }
};

}  // namespace engine::testkit
