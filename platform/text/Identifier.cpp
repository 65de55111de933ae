// SPDX-License-Identifier: MIT
#include "platform/text/Identifier.h"

#include "platform/text/Utf8.h"

namespace {

// Code points that are no letters of any script: controls, Latin-1's signs and punctuation,
// the general punctuation and spaces, the ideographic space and the byte-order mark.
bool IsNonAsciiLetter(char32_t c) {
    if (c < 0xC0) return false;
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x206F) return false;
    return c != 0x3000 && c != 0xFEFF;
}

} // namespace

std::size_t IdentifierCharLength(std::string_view text, std::size_t at, bool digits) {
    if (at >= text.size()) return 0;
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
        return letter || (digits && b >= '0' && b <= '9') ? 1 : 0;
    }
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Char(text, at, c);
    return length && IsNonAsciiLetter(c) ? length : 0;
}

bool IsIdentifier(std::string_view text, bool dotted) {
    bool atStart = true;
    for (std::size_t i = 0; i < text.size();) {
        if (!atStart && dotted && text[i] == '.') {
            atStart = true;
            ++i;
            continue;
        }
        const std::size_t length = IdentifierCharLength(text, i, !atStart);
        if (length == 0) return false;
        atStart = false;
        i += length;
    }
    return !atStart;
}
