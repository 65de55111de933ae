// SPDX-License-Identifier: MIT
#include "platform/text/Utf8.h"

namespace {

// Judges by the lead byte alone; 0 marks a continuation byte or 0xF8 and above. Overlong leads
// such as 0xC0 pass here and are caught by DecodeUtf8Char.
std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80             ? 1
           : (lead & 0xE0) == 0xC0 ? 2
           : (lead & 0xF0) == 0xE0 ? 3
           : (lead & 0xF8) == 0xF0 ? 4
                                   : 0;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

std::size_t DecodeUtf8Char(std::string_view utf8, std::size_t at, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    // Read before any length check, so at must lie inside the text.
    const unsigned char lead = byte(at);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || utf8.size() - at < length) return 0;
    // Strips the length bits from the lead: for three bytes the mask is 0x0F.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(at + k))) return 0;
        c = (c << 6) | (byte(at + k) & 0x3F);
    }
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The table holds the smallest code point that needs each length, so C0 80, which decodes to
    // 0, is refused as overlong. codePoint is left untouched on failure.
    if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    codePoint = c;
    return length;
}

std::size_t FindInvalidUtf8(std::string_view utf8) {
    char32_t c = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = DecodeUtf8Char(utf8, i, c);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC: its top 4 bits, then 6 and 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
