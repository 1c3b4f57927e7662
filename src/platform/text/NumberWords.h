#pragma once

#include <string>

namespace engine {

// A whole number from 0 to 999 in words of the reading language, from its
// catalogue: the words of 0 to 19, of the tens and of the hundreds (context
// "number"), put together by two patterns ("number: tens and units",
// "number: hundreds and rest"). A language whose numbers follow no pattern
// there gives the whole number's words instead (context "number", the
// English words as key), and a tens or hundreds word that changes before
// more follows gives that form ("number: before more"). Outside 0 to 999 the
// digits.
std::string numberInWords(int number);
// The same in English, the catalogues' keys.
std::string englishNumberWords(int number);

}  // namespace engine
