// SPDX-License-Identifier: MIT
#pragma once
// The lexical rules that the text form's reader and writer share: which characters make an
// identifier, and how keywords compare.
#include <string>

namespace text_syntax {

inline bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

inline bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// ASCII case-insensitive, as keywords and names compare; b is a plain C string.
inline bool SameKeyword(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x >= 'A' && x <= 'Z' ? x | 0x20 : x) != (y >= 'A' && y <= 'Z' ? y | 0x20 : y))
            return false;
    }
    return i == a.size() && !b[i];
}

} // namespace text_syntax
