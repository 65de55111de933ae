// SPDX-License-Identifier: MIT
// The one UTF-8 decoder: every well-formed length is taken, every ill-formed sequence refused.
#include "platform/text/Utf8.h"

#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Runs the UTF-8 functions over tables of byte sequences. Each TDecodeCase becomes a test of its
// own that decodes at offset 0 and then asks FindInvalidUtf8 about the same bytes, so the two must
// agree. Two plain tests add decoding at an offset and encoding, where the result is decoded
// again.
struct TDecodeCase {
    const char* What;
    std::string Bytes;
    std::size_t Length; // 0: refused
    char32_t CodePoint;
};

// Neighbours on both sides of a limit are listed: ED 9F BF is the last character before the
// surrogates and ED A0 80 is already refused. Literals are split where a letter such as A would
// otherwise be read as another hex digit.
const TDecodeCase kDecodeCases[] = {
    {"ascii", "A", 1, U'A'},
    {"nul", std::string(1, '\0'), 1, 0},
    {"two bytes", "\xC3\xA9", 2, 0xE9},
    {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
    {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
    {"last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"last before the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
    {"first after the surrogates", "\xEE\x80\x80", 3, 0xE000},
    {"followed by more", "\xC3\xA9z", 2, 0xE9},
    {"truncated two", "\xC3", 0, 0},
    {"truncated two before ascii",
     "\xC3"
     "A",
     0, 0},
    {"truncated three", "\xE2\x82", 0, 0},
    {"truncated four", "\xF0\x9F\x98", 0, 0},
    {"overlong slash", "\xC0\xAF", 0, 0},
    {"overlong two-byte lead C1", "\xC1\xBF", 0, 0},
    {"overlong three", "\xE0\x80\xAF", 0, 0},
    {"overlong four", "\xF0\x80\x80\xAF", 0, 0},
    {"high surrogate", "\xED\xA0\x80", 0, 0},
    {"low surrogate", "\xED\xBF\xBF", 0, 0},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
    {"lead F5", "\xF5\x80\x80\x80", 0, 0},
    {"lead FF", "\xFF", 0, 0},
    {"stray continuation", "\x80", 0, 0},
    {"stray continuation BF",
     "\xBF"
     "A",
     0, 0},
    {"continuation missing in the middle",
     "\xE2"
     "A"
     "\xAC",
     0, 0},
};

class Utf8Decode : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(Utf8Decode, TakesWellFormedAndRefusesTheRest) {
    const TDecodeCase& c = GetParam();
    // A marker value that no case expects, so a refused decode that still wrote its output would
    // show.
    char32_t codePoint = 0x12345;
    EXPECT_EQ(DecodeUtf8Char(c.Bytes, 0, codePoint), c.Length);
    EXPECT_EQ(static_cast<std::uint32_t>(codePoint), c.Length ? c.CodePoint : 0x12345)
        << "a refusal leaves it as it was";
    EXPECT_EQ(FindInvalidUtf8(c.Bytes), c.Length ? std::string::npos : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<TDecodeCase>& info) {
                             // Test names may hold just letters, digits and underscores, so
                             // "overlong two-byte lead C1" becomes overlong_two_byte_lead_C1.
                             std::string name;
                             for (const char* p = info.param.What; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(Utf8, DecodesAtAnOffsetAndFindsTheFirstBadByte) {
    // The three-byte character starts at 2, c is at 5 and the bad C0 at 6. Offset 3 is a
    // continuation byte and cannot start a character.
    const std::string text = "ab\xE2\x82\xAC"
                             "c\xC0\xAF";
    char32_t c = 0;
    EXPECT_EQ(DecodeUtf8Char(text, 2, c), 3u);
    EXPECT_EQ(static_cast<std::uint32_t>(c), 0x20ACu);
    EXPECT_EQ(DecodeUtf8Char(text, 3, c), 0u) << "inside a character";
    EXPECT_EQ(FindInvalidUtf8(text), 6u);
    EXPECT_EQ(FindInvalidUtf8(""), std::string::npos);
}

TEST(Utf8, EncodesEveryLengthAndReplacesWhatHasNoForm) {
    const struct {
        char32_t CodePoint;
        std::string Bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7FF, "\xDF\xBF"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // The text already present proves that encoding appends, and makes the decode below start
        // at 1. Surrogates and values past 10FFFF become U+FFFD, three bytes long.
        std::string out = "x";
        AppendUtf8(out, c.CodePoint);
        EXPECT_EQ(out, "x" + c.Bytes) << std::hex << static_cast<std::uint32_t>(c.CodePoint);
        char32_t back = 0;
        EXPECT_EQ(DecodeUtf8Char(out, 1, back), c.Bytes.size()) << "what is written reads back";
    }
}

} // namespace
