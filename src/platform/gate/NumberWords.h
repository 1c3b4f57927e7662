#pragma once

#include <string>

namespace engine {

// A whole number from 0 to 999 written out in words for the grown-ups gate,
// such as "three hundred and forty-seven". Every word of it comes from here,
// so a language's own grammar of numbers replaces it in one place. Outside
// that range the digits themselves.
std::string numberInWords(int number);

}  // namespace engine
