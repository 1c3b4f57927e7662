/*
 * Spells 0 to 999 in words, each word translated on its own and then joined in English order;
 * other numbers come out as digits.
 */
#include "platform/gate/NumberWords.h"

#include "platform/text/Translate.h"

namespace engine {

namespace {

std::string belowTwenty(int n) {
    static const char* const kWords[] = {
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    return tr(kWords[n]);
}

std::string belowHundred(int n) {
    if (n < 20) return belowTwenty(n);
    // The two empty entries keep the index equal to the tens digit; belowTwenty has already taken
    // those numbers.
    static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
    std::string words = tr(kTens[n / 10]);
    if (n % 10 != 0) words += "-" + belowTwenty(n % 10);
    return words;
}

}  // namespace

std::string numberInWords(int number) {
    if (number < 0 || number > 999) return std::to_string(number);
    if (number < 100) return belowHundred(number);
    std::string words = belowTwenty(number / 100) + " " + tr("hundred");
    // Untranslated, 347 gives "three hundred and forty-seven", while 300 stops at "three hundred".
    if (number % 100 != 0) words += " " + tr("and") + " " + belowHundred(number % 100);
    return words;
}

}  // namespace engine
