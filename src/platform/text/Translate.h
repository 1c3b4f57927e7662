#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/Languages.h"

namespace engine {

// Every text a person reads goes through here, keyed by its English form (the
// message catalogues' source language, gettext style). A text the reader's
// catalogue lacks shows in English. Debug log lines never come through here:
// they are the game's own record.
std::string tr(std::string_view english);
// The same for a text whose English form alone is ambiguous (gettext's msgctxt).
std::string trc(std::string_view context, std::string_view english);
// As tr, without copying: the view lives until the language changes.
std::string_view lookup(std::string_view context, std::string_view english);
// The reading language's own text, or null where its catalogue has none.
const std::string* translation(std::string_view context, std::string_view english);
// Marks a text for the catalogues where it is kept, to be looked up with tr
// where it is shown.
constexpr const char* trLater(const char* english) { return english; }

// Puts each value in place of its "{name}" in pattern (a translated text).
std::string fillIn(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

// The language texts are shown in (English until another is used).
const Language& readingLanguage();
// Counts the changes of language, so that a layout can see one.
int languageChanges();
// Reads content/locale/<code>.po and shows texts in that language. On a
// missing or broken catalogue the language is still used (its texts show in
// English) and problem says why.
void useLanguage(const Language& language, const std::filesystem::path& contentDir, std::string& problem);

// Shows texts in language from the content folder last used.
void switchLanguage(const Language& language, std::string& problem);
// The language the system or the browser asks for, as the run found it at its
// start (null: none the game speaks, or a run that follows no system).
const Language* systemLanguage();
void setSystemLanguage(const Language* language);

// The preference store's key of the grown-ups' choice: a Language's prefId,
// 0 (or none) to follow the system.
inline constexpr const char* kLanguagePrefKey = "Language";

// The language a run starts in: the command line's, else the grown-ups'
// saved choice, else the system's (null: not asked), else English.
const Language& startingLanguage(std::string_view commandLine, int savedPrefId, const Language* system);

}  // namespace engine
