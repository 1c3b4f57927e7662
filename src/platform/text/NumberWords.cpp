/*
 * Spells out 0 to 999, in English or in the current translation, and gives plain digits for any
 * other number. Numbers with a word of their own come straight from the tables; the others are
 * split into parts, worded recursively and joined by a pattern. The English words double as
 * catalogue keys, so numberInWords() builds them first to look up a translation, and changing an
 * English word or pattern here also changes the keys it asks for.
 */
#include "platform/text/NumberWords.h"

#include "platform/text/Translate.h"

namespace engine {

namespace {

// The keys of the catalogues; tools/check-texts finds them by trcLater.
constexpr const char* trcLater(const char*, const char* english) { return english; }

constexpr const char* kUpToNineteen[] = {
    trcLater("number", "zero"),     trcLater("number", "one"),      trcLater("number", "two"),
    trcLater("number", "three"),    trcLater("number", "four"),     trcLater("number", "five"),
    trcLater("number", "six"),      trcLater("number", "seven"),    trcLater("number", "eight"),
    trcLater("number", "nine"),     trcLater("number", "ten"),      trcLater("number", "eleven"),
    trcLater("number", "twelve"),   trcLater("number", "thirteen"), trcLater("number", "fourteen"),
    trcLater("number", "fifteen"),  trcLater("number", "sixteen"),  trcLater("number", "seventeen"),
    trcLater("number", "eighteen"), trcLater("number", "nineteen"),
};
// Indexed by the tens digit; the first two entries are never read, because namedWord() answers
// numbers below 20 from the table above.
constexpr const char* kTens[] = {
    nullptr,
    nullptr,
    trcLater("number", "twenty"),
    trcLater("number", "thirty"),
    trcLater("number", "forty"),
    trcLater("number", "fifty"),
    trcLater("number", "sixty"),
    trcLater("number", "seventy"),
    trcLater("number", "eighty"),
    trcLater("number", "ninety"),
};
constexpr const char* kHundreds[] = {
    nullptr,
    trcLater("number", "one hundred"),
    trcLater("number", "two hundred"),
    trcLater("number", "three hundred"),
    trcLater("number", "four hundred"),
    trcLater("number", "five hundred"),
    trcLater("number", "six hundred"),
    trcLater("number", "seven hundred"),
    trcLater("number", "eight hundred"),
    trcLater("number", "nine hundred"),
};
// trcLater drops the context and keeps only the English, so numberInWords() has to repeat the same
// context when it looks the pattern up.
constexpr const char* kTensAndUnits = trcLater("number: tens and units", "{tens}-{units}");
constexpr const char* kHundredsAndRest = trcLater("number: hundreds and rest", "{hundreds} and {rest}");
constexpr const char* kNumber = "number";
constexpr const char* kBeforeMore = "number: before more";

// The word of a number the catalogues name one by one, or null.
const char* namedWord(int n) {
    // Needs n from 0 to 999, which callers check first. The order matters: 0 is caught here, so it
    // never reaches the null at the start of kHundreds. 40 gives kTens[4], 300 gives kHundreds[3],
    // and 42 gives null.
    if (n < 20) return kUpToNineteen[n];
    if (n < 100 && n % 10 == 0) return kTens[n / 10];
    if (n % 100 == 0) return kHundreds[n / 100];
    return nullptr;
}

// n's words from the words of its parts (before: of a tens or hundreds part
// that more follows) and the two patterns.
template <class Words, class Before>
std::string compose(int n, Words words, Before before, std::string_view tensAndUnits,
                    std::string_view hundredsAndRest) {
    // For 342 the hundreds pattern gets 300 and 42; 42 comes back here as 40 and 2, giving "three
    // hundred and forty-two". Named numbers must not come in: 40 would be split into 40 and 0.
    if (n < 100) return fillIn(tensAndUnits, {{"tens", before(n / 10 * 10)}, {"units", words(n % 10)}});
    return fillIn(hundredsAndRest, {{"hundreds", before(n / 100 * 100)}, {"rest", words(n % 100)}});
}

bool inRange(int n) { return n >= 0 && n <= 999; }

}  // namespace

std::string englishNumberWords(int number) {
    if (!inRange(number)) return std::to_string(number);
    if (const char* named = namedWord(number)) return named;
    const auto words = [](int n) { return englishNumberWords(n); };
    return compose(number, words, words, kTensAndUnits, kHundredsAndRest);
}

std::string numberInWords(int number) {
    if (!inRange(number)) return std::to_string(number);
    if (const char* named = namedWord(number)) return trc(kNumber, named);
    // A catalogue may translate a composed number as a whole, for languages where joining the
    // parts gives the wrong word; that entry wins over the patterns.
    if (const std::string* whole = translation(kNumber, englishNumberWords(number))) return *whole;
    return compose(
        number, [](int n) { return numberInWords(n); },
        [](int n) {
            // A part followed by more may have a form of its own, so 300 within 342 can read
            // differently from 300 alone; without such an entry the ordinary word is used.
            const std::string* form = translation(kBeforeMore, englishNumberWords(n));
            return form ? *form : numberInWords(n);
        },
        lookup("number: tens and units", kTensAndUnits), lookup("number: hundreds and rest", kHundredsAndRest));
}

}  // namespace engine
