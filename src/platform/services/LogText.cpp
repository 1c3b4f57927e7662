/*
 * Makes outside text fit for one log line. logSafe walks the bytes once: plain ASCII and
 * well-formed UTF-8 sequences are copied, while control bytes, stray bytes and direction marks are
 * escaped through appendEscaped.
 */
#include "platform/services/LogText.h"

namespace engine {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The byte must be unsigned: a negative char would index before the table. 0x1b is written as
// \x1b.
void appendEscaped(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Comes before the reads below, which would otherwise run past the end of a cut sequence.
    if (i + length > text.size()) return 0;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
    return length;
}

// Direction marks and overrides (U+200E/F, U+202A-202E, U+2066-2069): shown
// raw they would turn the rest of the line around.
bool isBidiControl(std::string_view text, std::size_t i, std::size_t length) {
    // These marks all take three bytes starting with 0xe2: U+202E is e2 80 ae, U+2066 is e2 81 a6.
    if (length != 3) return false;
    const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]),
               b2 = static_cast<unsigned char>(text[i + 2]);
    if (b0 != 0xe2) return false;
    if (b1 == 0x80) return b2 == 0x8e || b2 == 0x8f || (b2 >= 0xaa && b2 <= 0xae);
    return b1 == 0x81 && b2 >= 0xa6 && b2 <= 0xa9;
}

}  // namespace

std::string logSafe(std::string_view text, std::size_t maxLength) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Counts output bytes before each step, so the result can pass maxLength slightly: at 299
        // of 300, an escape makes 303 and the dots 306. No sequence or escape is split.
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            appendEscaped(out, byte);
            ++i;
        } else if (byte < 0x80) {
            out += text[i++];
        } else if (const std::size_t length = utf8Length(text, i); length > 0 && !isBidiControl(text, i, length)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Advances one byte only. The rest of a direction mark then comes round as stray
            // bytes, so U+202E ends up as \xe2\x80\xae.
            appendEscaped(out, byte);
            ++i;
        }
    }
    return out;
}

}  // namespace engine
