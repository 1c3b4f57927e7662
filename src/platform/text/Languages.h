#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a language's letters are drawn: which font has them and which way a
// line runs.
enum class Script { Latin, Arabic, Japanese };

struct Language {
    std::string_view code;     // the catalogue's name: content/locale/<code>.po; "en" is the source
    int prefId;                // kept in the preference store; never reused
    std::string_view ownName;  // as its readers write it, for the choice in the grown-ups' corner
    Script script;
};

// Every language the game speaks, English first.
std::span<const Language> languages();
const Language& english();
const Language* languageByCode(std::string_view code);
const Language* languageByPrefId(int prefId);

inline bool rightToLeft(const Language& language) { return language.script == Script::Arabic; }

// The game's language for a locale name or a language tag ("de_AT.UTF-8",
// "pt-BR", "fr"): the same language and region first, then the language in
// any region. Null for "C", "POSIX", empty or a language it does not speak.
const Language* matchLanguage(std::string_view tag);
// The first of the tags (a browser's languages, most wanted first) that
// the game speaks.
const Language* matchFirst(std::span<const std::string> tags);
// The language the desktop's environment asks for: LC_ALL, else LC_MESSAGES,
// else LANG, the first one that is set and not empty; getenv is passed in.
const Language* languageFromEnvironment(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
