/*
 * Picks one of a fixed table of languages from a code, a stored number, a locale name or the
 * environment. The environment and tag list lookups both go through matchLanguage(), which
 * normalises the tag and then searches by code. Results point into the constant table, so they
 * stay valid for the whole run and need no freeing; null means no match, and the caller chooses
 * the fallback.
 */
#include "platform/text/Languages.h"

#include <array>

namespace engine {

namespace {

// prefIds are stored: a language keeps its number for good.
constexpr std::array kLanguages{
    Language{"en", 1, "English", Script::Latin},
    Language{"de", 2, "Deutsch", Script::Latin},
    Language{"fr", 3, "Français", Script::Latin},
    Language{"es", 4, "Español", Script::Latin},
    Language{"pt_BR", 5, "Português (Brasil)", Script::Latin},
    Language{"it", 6, "Italiano", Script::Latin},
    Language{"nl", 7, "Nederlands", Script::Latin},
    Language{"pl", 8, "Polski", Script::Latin},
    Language{"tr", 9, "Türkçe", Script::Latin},
    Language{"ru", 10, "Русский", Script::Latin},
    Language{"ar", 11, "العربية", Script::Arabic},
    Language{"ja", 12, "日本語", Script::Japanese},
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::span<const Language> languages() { return kLanguages; }

// Relies on English staying the first entry of the table.
const Language& english() { return kLanguages.front(); }

const Language* languageByCode(std::string_view code) {
    for (const Language& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}

const Language* languageByPrefId(int prefId) {
    for (const Language& l : kLanguages)
        if (l.prefId == prefId) return &l;
    return nullptr;
}

const Language* matchLanguage(std::string_view tag) {
    // "ll_RR.codeset@modifier" or "ll-RR": the language, then the region.
    tag = tag.substr(0, tag.find_first_of(".@"));
    const std::size_t cut = tag.find_first_of("_-");
    const std::string_view lang = tag.substr(0, cut);
    // Turns away "C" (one letter) and "POSIX" (five), as well as an empty tag.
    if (lang.size() < 2 || lang.size() > 3) return nullptr;
    for (char c : lang)
        if (!isLetter(c)) return nullptr;
    std::string language;
    for (char c : lang) language += lower(c);
    std::string region;
    if (cut != std::string_view::npos) {
        std::string_view rest = tag.substr(cut + 1);
        rest = rest.substr(0, rest.find_first_of("_-"));
        // A script subtag ("zh-Hant") is no region.
        if (rest.size() == 2)
            for (char c : rest) region += upper(c);
    }
    if (!region.empty())
        if (const Language* exact = languageByCode(language + "_" + region)) return exact;
    // "de_AT.UTF-8" ends here: "de_AT" is not in the table, "de" is.
    if (const Language* plain = languageByCode(language)) return plain;
    // Reached by "pt" or "pt-PT", which then get "pt_BR". The check for '_' keeps a two-letter
    // language from matching a longer code that merely begins with the same letters.
    for (const Language& l : kLanguages)
        if (l.code.size() > language.size() && l.code.starts_with(language) && l.code[language.size()] == '_')
            return &l;
    return nullptr;
}

const Language* matchFirst(std::span<const std::string> tags) {
    for (const std::string& tag : tags)
        if (const Language* found = matchLanguage(tag)) return found;
    return nullptr;
}

const Language* languageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A set variable ends the search even when it matches nothing: LC_ALL=C with LANG=de_DE
        // gives null, not German.
        const char* value = getenv(name);
        // The first that is set decides, as the C library's own choice does.
        if (value && *value) return matchLanguage(value);
    }
    return nullptr;
}

}  // namespace engine
