// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 as Unicode defines it: a character is refused when its bytes are cut short, overlong, a
// surrogate, beyond U+10FFFF or a stray continuation byte. Every reader of UTF-8 in the platform
// decodes through DecodeUtf8Char, so that all of them agree on what is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

// U+FFFD, written or read in place of what is no character.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The UTF-8 character at utf8[at]: its length in bytes, and its code point; 0 when the bytes
// there are not one (a stray continuation byte, a sequence cut short, overlong or a surrogate).
std::size_t DecodeUtf8Char(std::string_view utf8, std::size_t at, char32_t& codePoint);
// The offset of the first byte that starts no character, or npos when all of utf8 is UTF-8.
std::size_t FindInvalidUtf8(std::string_view utf8);
// Appends the code point as UTF-8; a surrogate or a value beyond U+10FFFF is written as the
// replacement character.
void AppendUtf8(std::string& out, char32_t codePoint);
