/*
 * Keeps the reading language, its catalogue and a change counter in one shared record, and answers
 * lookups from it, falling back to the English key. useLanguage replaces language and catalogue
 * together and raises the counter, which a layout can compare with the value it saw last. The
 * starting choice is worked out separately and changes nothing in the record.
 */
#include "platform/text/Translate.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/text/PoCatalogue.h"

namespace engine {

namespace {

struct Reading {
    const Language* language = &english();
    const Language* system = nullptr;
    std::filesystem::path contentDir;
    PoCatalogue catalogue;
    int changes = 0;
};

// Process-wide: a nested engine (the house video) speaks the game's language.
Reading& reading() {
    static Reading r;
    return r;
}

}  // namespace

const std::string* translation(std::string_view context, std::string_view english) {
    return reading().catalogue.find(context, english);
}

// Without a translation the view is the caller's own english and lives only as long as that.
std::string_view lookup(std::string_view context, std::string_view english) {
    const std::string* found = translation(context, english);
    return found ? std::string_view(*found) : english;
}

std::string tr(std::string_view english) { return std::string(lookup({}, english)); }

std::string trc(std::string_view context, std::string_view english) { return std::string(lookup(context, english)); }

std::string fillIn(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    // Inserted values are not scanned again, and an unknown name stays as written: "{n} of {m}"
    // with only n = 3 gives "3 of {m}".
    for (std::size_t at = 0; at < pattern.size();) {
        if (pattern[at] == '{') {
            const std::size_t close = pattern.find('}', at);
            if (close != std::string_view::npos) {
                const std::string_view name = pattern.substr(at + 1, close - at - 1);
                const auto* value =
                    std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
                if (value != values.end()) {
                    out += value->second;
                    at = close + 1;
                    continue;
                }
            }
        }
        out += pattern[at++];
    }
    return out;
}

const Language& readingLanguage() { return *reading().language; }

int languageChanges() { return reading().changes; }

void useLanguage(const Language& language, const std::filesystem::path& contentDir, std::string& problem) {
    Reading& r = reading();
    // Only the address is kept, so the language must outlive its use here.
    r.language = &language;
    r.contentDir = contentDir;
    // Emptied before anything can fail, so a missing or broken file shows English, not the
    // previous language's texts.
    r.catalogue = PoCatalogue{};
    // Counted even when the catalogue then fails to load, since the language has changed all the
    // same.
    ++r.changes;
    if (&language == &english()) return;
    const std::filesystem::path file = contentDir / "locale" / (std::string(language.code) + ".po");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "no catalogue " + file.string() + "; its texts show in English";
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    PoCatalogue::Parse parse = PoCatalogue::read(text.str());
    if (!parse.ok()) {
        problem = file.string() + ": " + parse.error + "; its texts show in English";
        return;
    }
    r.catalogue = std::move(parse.catalogue);
}

void switchLanguage(const Language& language, std::string& problem) {
    // A copy, because useLanguage takes the path by reference and assigns to the very field it
    // comes from.
    const std::filesystem::path contentDir = reading().contentDir;
    useLanguage(language, contentDir, problem);
}

const Language* systemLanguage() { return reading().system; }

void setSystemLanguage(const Language* language) { reading().system = language; }

const Language& startingLanguage(std::string_view commandLine, int savedPrefId, const Language* system) {
    if (const Language* asked = matchLanguage(commandLine)) return *asked;
    if (const Language* saved = languageByPrefId(savedPrefId)) return *saved;
    return system ? *system : english();
}

}  // namespace engine
