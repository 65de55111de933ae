// SPDX-License-Identifier: MIT
#pragma once
// Strict UTF-8: one character at a time, so that callers choose what a byte that is not UTF-8
// stands for.
#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 character at text[at]: its length in bytes, and its code point; 0 when the bytes
// there are not one (a stray continuation byte, a sequence cut short, overlong or a surrogate).
std::size_t DecodeUtf8Char(std::string_view text, std::size_t at, char32_t& codePoint);

// Code points beyond U+10FFFF and surrogates become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
