// SPDX-License-Identifier: MIT
#include "platform/streaming/format/FormErrors.h"

#include "platform/text/Utf8.h"

// Builds the readable text of form errors by turning bytes outside printable UTF-8 characters into
// \xHH, so U+0085 (C2 85) gives \xC2\x85; a backslash stays, so escaped text passes again
// unchanged.
std::string EscapeUnprintable(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(text, i, c);
        if (length > 0 && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
        ++i;
    }
    return out;
}

// The empty file name is the mark by which ConvertFormFile blames the output.
void RefuseFormItem(const std::string& reason) {
    throw EFormFileError("", EFormFileError::wNone, 0, reason);
}
