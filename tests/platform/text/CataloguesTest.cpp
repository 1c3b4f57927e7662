/*
 * Covers the way from a reader's language to the words on screen: reading PO catalogues, picking a
 * language from tags, environment, saved choice and command line, looking texts up, and spelling
 * out numbers. The lookups take no language argument; they use the current reading language, which
 * useLanguage sets and the tests select with a LanguageScope. So the order of calls matters in the
 * translation tests, and each expectation holds for the language chosen last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/text/Languages.h"
#include "platform/text/NumberWords.h"
#include "platform/text/PoCatalogue.h"
#include "platform/text/Translate.h"
#include "support/LanguageScope.h"
#include "support/TempDir.h"

namespace {

using engine::PoCatalogue;

// The text packs in the cases that matter: a header, strings continued over several lines, one
// msgid with and without a context, a fuzzy guess, an empty translation and an entry commented out
// with "#~".
TEST(PoCatalogueTest, ReadsEntriesAsMsgfmtDoesAndLeavesOutWhatIsNoTranslation) {
    const PoCatalogue::Parse parse = PoCatalogue::read(
        "# A translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "#: content/scenes/MainMenu.json\n"
        "msgid \"Stay\"\n"
        "msgstr \"Bleiben\"\n"
        "\n"
        "msgid \"Long \"\n"
        "\"text\"\n"
        "msgstr \"\"\n"
        "\"Langer \\\"Text\\\"\\n\"\n"
        "\"zwei\"\n"
        "\n"
        "msgctxt \"number\"\n"
        "msgid \"one\"\n"
        "msgstr \"eins\"\n"
        "\n"
        "msgid \"one\"\n"
        "msgstr \"ein\"\n"
        "\n"
        "#, fuzzy\n"
        "msgid \"Leave\"\n"
        "msgstr \"Gehen?\"\n"
        "\n"
        "msgid \"Rate us\"\n"
        "msgstr \"\"\n"
        "\n"
        "#~ msgid \"Old\"\n"
        "#~ msgstr \"Alt\"\n");
    ASSERT_TRUE(parse.ok()) << parse.error;
    const PoCatalogue& c = parse.catalogue;
    // The four are "Stay", "Long text" and "one" twice, once under the context "number" and once
    // without, as context and msgid together form the key.
    EXPECT_EQ(c.size(), 4u);
    ASSERT_NE(c.find("", "Stay"), nullptr);
    EXPECT_EQ(*c.find("", "Stay"), "Bleiben");
    // Neighbouring strings are joined with nothing between them, and escapes are decoded. An empty
    // msgstr followed by more strings is therefore a translation, unlike the one of "Rate us".
    EXPECT_EQ(*c.find("", "Long text"), "Langer \"Text\"\nzwei");
    EXPECT_EQ(*c.find("number", "one"), "eins");
    EXPECT_EQ(*c.find("", "one"), "ein");
    EXPECT_EQ(c.find("", "Leave"), nullptr) << "a fuzzy guess is not shown";
    EXPECT_EQ(c.find("", "Rate us"), nullptr) << "untranslated: English shows";
    EXPECT_EQ(c.find("", ""), nullptr) << "the header is no text";
    EXPECT_EQ(c.find("", "Old"), nullptr);
}

TEST(PoCatalogueTest, ABrokenFileSaysTheLineAndGivesNoTexts) {
    // The messages are compared whole, with the line where the trouble is found. An unknown escape
    // such as \q makes a string count as not closed. A blank line ends an entry, so the string
    // after it has nothing to continue. Keywords are matched as whole words: "msgstring" is not
    // taken for msgstr.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "line 2: \"msgstr\" needs a quoted string"},
        {"msgid \"a\"\nmsgstr \"b\"\n\"c\\q\"\n", "line 3: a string that continues nothing, or is not closed"},
        {"msgstr \"b\"\n", "line 1: msgstr without its msgid"},
        {"msgid \"a\"\nmsgstring \"b\"\n", "line 2: unknown keyword \"msgstring\""},
        {"msgid \"a\"\nmsgstr \"b\"\n\n\"stray\"\n", "line 4: a string that continues nothing, or is not closed"},
    };
    for (const auto& c : cases) {
        const PoCatalogue::Parse parse = PoCatalogue::read(c.text);
        EXPECT_EQ(parse.error, c.error) << c.text;
        EXPECT_EQ(parse.catalogue.size(), 0u) << c.text;
    }
}

TEST(LanguagesTest, LocaleNamesAndTagsFindTheLanguageByRegionThenByLanguage) {
    // Encoding and "@" suffixes are ignored, as is letter case, and "-" works like "_". A region
    // without a catalogue of its own falls back to the language, so "pt-PT" finds "pt_BR". "C" and
    // "POSIX" name no language rather than English, which leaves the choice to the next source.
    const std::map<std::string, const char*> cases = {
        {"de_DE.UTF-8", "de"}, {"de_AT", "de"}, {"fr-CA", "fr"},    {"pt_BR.UTF-8", "pt_BR"},
        {"pt-PT", "pt_BR"},    {"pt", "pt_BR"}, {"ja_JP", "ja"},    {"ar_EG.UTF-8@x", "ar"},
        {"tr_TR", "tr"},       {"EN-us", "en"}, {"zh-Hant-TW", ""}, {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""}, {"", ""},           {"xx_YY", ""},
        {"../de", ""},         {"d", ""},
    };
    for (const auto& [tag, code] : cases) {
        const engine::Language* found = engine::matchLanguage(tag);
        // No match is a null pointer; it is turned into an empty string so that it can be compared
        // with the table.
        EXPECT_EQ(found ? std::string(found->code) : std::string(), code) << tag;
    }
    // The order of the list is the reader's preference: "xx" matches nothing, then "es-MX" gives
    // "es" before "de" is looked at.
    const std::vector<std::string> browser = {"xx", "es-MX", "de"};
    EXPECT_EQ(engine::matchFirst(browser)->code, "es");
}

TEST(LanguagesTest, TheEnvironmentIsReadAsTheCLibraryDoesLcAllThenLcMessagesThenLang) {
    std::map<std::string, std::string> env;
    static std::map<std::string, std::string>* current = nullptr;
    current = &env;
    const auto getenv = [](const char* name) -> const char* {
        const auto found = current->find(name);
        return found == current->end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(engine::languageFromEnvironment(getenv), nullptr);
    env["LANG"] = "nl_NL.UTF-8";
    EXPECT_EQ(engine::languageFromEnvironment(getenv)->code, "nl");
    // Entries are added and none removed, so each step shows the new variable winning over those
    // already set.
    env["LC_MESSAGES"] = "pl_PL";
    EXPECT_EQ(engine::languageFromEnvironment(getenv)->code, "pl");
    env["LC_ALL"] = "";
    EXPECT_EQ(engine::languageFromEnvironment(getenv)->code, "pl") << "an empty one is not set";
    env["LC_ALL"] = "C";
    // LC_MESSAGES still says Polish and LANG Dutch at this point; neither is asked once LC_ALL has
    // a value.
    EXPECT_EQ(engine::languageFromEnvironment(getenv), nullptr) << "the first set decides, C means no language";
}

TEST(LanguagesTest, TheCommandLineWinsOverTheSavedChoiceWhichWinsOverTheSystem) {
    const engine::Language* italian = engine::languageByCode("it");
    const int russian = engine::languageByCode("ru")->prefId;
    // The arguments stand in order of rank: command line, saved id, system language. An empty
    // string, 0 and null each mean "not given" and pass the choice on, with English at the end.
    EXPECT_EQ(engine::startingLanguage("ja", russian, italian).code, "ja");
    EXPECT_EQ(engine::startingLanguage("", russian, italian).code, "ru");
    EXPECT_EQ(engine::startingLanguage("", 0, italian).code, "it");
    EXPECT_EQ(engine::startingLanguage("", 0, nullptr).code, "en");
    EXPECT_EQ(engine::startingLanguage("", 999, nullptr).code, "en") << "an id of a later version is no language";
    // Stored ids never change meaning: each is its own.
    std::map<int, std::string> ids;
    // emplace reports false when the id is already there, so two languages sharing one fail here
    // with the code of the second.
    for (const engine::Language& l : engine::languages()) EXPECT_TRUE(ids.emplace(l.prefId, l.code).second) << l.code;
    EXPECT_EQ(engine::languages().size(), 12u);
}

TEST(TranslateTest, TextsShowInTheReadersLanguageAndInEnglishWhereItsCatalogueHasNone) {
    // Before a language is chosen the English text is its own translation, which is also what a
    // failed lookup returns.
    EXPECT_EQ(engine::tr("Stay"), "Stay");
    engine::testkit::LanguageScope scope(*engine::languageByCode("de"));
    EXPECT_EQ(engine::tr("Stay"), "Bleiben");
    EXPECT_EQ(engine::tr("a text no catalogue has"), "a text no catalogue has");
    EXPECT_EQ(engine::trc("number", "seven"), "sieben");
    // Placeholders are filled by name, not by position, and one without a value stays as written.
    EXPECT_EQ(engine::fillIn("{b} and {a}, {c}", {{"a", "1"}, {"b", "2"}}), "2 and 1, {c}");

    engine::testkit::TempDir dir;
    std::filesystem::create_directories(dir / "locale");
    engine::testkit::writeTextFile(dir / "locale" / "fr.po", "msgid \"Stay\"\nmsgstr \"Rester\n");
    std::string problem;
    engine::useLanguage(*engine::languageByCode("fr"), dir.path(), problem);
    EXPECT_NE(problem.find("line 2"), std::string::npos) << problem;
    EXPECT_EQ(engine::tr("Stay"), "Stay") << "a broken catalogue shows English, not the language before";
    // The language changes although its catalogue could not be used, so only the texts fall back
    // to English.
    EXPECT_EQ(engine::readingLanguage().code, "fr");
    // The directory holds no it.po, which is reported differently from a file that is there but
    // broken.
    engine::useLanguage(*engine::languageByCode("it"), dir.path(), problem);
    EXPECT_NE(problem.find("no catalogue"), std::string::npos) << problem;
}

TEST(NumberWordsTest, EachLanguageSaysItsNumbersWithItsOwnWordsAndGrammar) {
    // Picked for the places where joining parts is not enough. German puts units before tens and
    // has "ein" inside a word but "eins" at its end. French counts 71 as sixty and eleven, and
    // "vingts" and "cents" lose their s when a number follows: 80 against 81, 200 against 280.
    // Spanish has "cien" for exactly 100 and "ciento" in 145. Italian drops a vowel in "ventotto".
    // The last two rows show that 1000 and negative numbers come out as digits.
    const struct {
        const char* code;
        int number;
        const char* words;
    } cases[] = {
        {"en", 7, "seven"},
        {"en", 47, "forty-seven"},
        {"en", 342, "three hundred and forty-two"},
        {"en", 900, "nine hundred"},
        {"de", 47, "siebenundvierzig"},
        {"de", 21, "einundzwanzig"},
        {"de", 101, "einhunderteins"},
        {"de", 342, "dreihundertzweiundvierzig"},
        {"fr", 21, "vingt et un"},
        {"fr", 71, "soixante et onze"},
        {"fr", 77, "soixante-dix-sept"},
        {"fr", 80, "quatre-vingts"},
        {"fr", 81, "quatre-vingt-un"},
        {"fr", 99, "quatre-vingt-dix-neuf"},
        {"fr", 200, "deux cents"},
        {"fr", 280, "deux cent quatre-vingts"},
        {"es", 16, "dieciséis"},
        {"es", 22, "veintidós"},
        {"es", 100, "cien"},
        {"es", 145, "ciento cuarenta y cinco"},
        {"pt_BR", 100, "cem"},
        {"pt_BR", 123, "cento e vinte e três"},
        {"it", 28, "ventotto"},
        {"it", 33, "trentatré"},
        {"it", 347, "trecentoquarantasette"},
        {"nl", 22, "tweeëntwintig"},
        {"nl", 47, "zevenenveertig"},
        {"pl", 245, "dwieście czterdzieści pięć"},
        {"tr", 16, "on altı"},
        {"tr", 342, "üç yüz kırk iki"},
        {"ru", 242, "двести сорок два"},
        {"ar", 47, "سبعة وأربعون"},
        {"ar", 342, "ثلاثمئة واثنان وأربعون"},
        {"ja", 15, "十五"},
        {"ja", 342, "三百四十二"},
        {"ja", 100, "百"},
        {"de", 1000, "1000"},
        {"de", -3, "-3"},
    };
    for (const auto& c : cases) {
        // Made anew for each row, since numberInWords takes its language from the current one.
        engine::testkit::LanguageScope scope(*engine::languageByCode(c.code));
        EXPECT_EQ(engine::numberInWords(c.number), c.words) << c.code << " " << c.number;
    }
}

}  // namespace
