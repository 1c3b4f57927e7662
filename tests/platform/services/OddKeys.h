#pragma once

#include <string>
#include <vector>

namespace engine::testkit {

// Keys that a line-based file could confuse with each other or with its own syntax.
inline const std::vector<std::string>& oddKeys() {
    using namespace std::string_literals;
    static const std::vector<std::string> keys = {
        "TotalScore",
        ""s,
        "=",
        "==",
        "a=b",
        "a=b=c",
        "a",
        "a\\",
        "a\\x3d",  // the literal text of an escape must not turn into '='
        "\\",
        "\\\\",
        "\\n",
        "line\nbreak",
        "\n",
        "\r\n",
        "tab\there",
        "\x01\x1f\x7f",
        "end 0",
        "end 3",
        "tinybistro-prefs 1",
        " spaced key ",
        "Münze",
        "硬币🪙",
        "a\0b"s,  // not expected from callers, but must not break the file
    };
    return keys;
}

}  // namespace engine::testkit
