// SPDX-License-Identifier: MIT
#include "platform/packages/ResourceFile.h"

#include <gtest/gtest.h>

namespace {

// Checks the reading and writing of 32-bit resource files, the lookup of entries and the
// conversion between UTF-8 and UTF-16. Entry() builds the input, and kOneResource fixes the layout
// byte for byte, so that the round trip cannot hide an error made alike by writer and reader. The
// damage table changes copies of kOneResource, and its offsets rest on that array: the leading
// entry takes 0 to 31, the data size is at 32, the header size at 36, the type at 40, the name at
// 44 and the data at 68.
TResourceEntry Entry(TResourceId type, TResourceId name, TBytes data, std::uint16_t lang = 0) {
    TResourceEntry e;
    e.Type = std::move(type);
    e.Name = std::move(name);
    e.Data = std::move(data);
    e.LanguageId = lang;
    return e;
}

// One RCDATA resource "AB" of three bytes under language 0x0421, as a resource compiler writes
// it: the empty leading entry, then the entry with its name padded and its data padded.
const TBytes kOneResource = {
    0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x0A, 0x00, 'A',
    0x00, 'B',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x00, 0x21, 0x04,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00,
};

TEST(ResourceFile, WritesTheResLayoutByteForByte) {
    // Entry() leaves MemoryFlags alone, so the 0x30 expected at offset 56 is the default of
    // TResourceEntry.
    const TBytes bytes = WriteResourceFile(
        {Entry(TResourceId::Of(RT_RCDATA), TResourceId::Of("AB"), {1, 2, 3}, 0x0421)});
    EXPECT_EQ(bytes, kOneResource);
}

TEST(ResourceFile, ReadsBackWhatItWrites) {
    // The entries mix ordinal and named types and names, with data of 1, 5, 0 and 2 bytes to
    // exercise the padding. "CUSTOM" and "N" take 14 + 4 = 18 bytes with their zeros, so that
    // header needs two bytes of padding before its fixed fields.
    std::vector<TResourceEntry> in = {
        Entry(TResourceId::Of(RT_RCDATA), TResourceId::Of("DESCRIPTION"), {1}),
        Entry(TResourceId::Of(RT_VERSION), TResourceId::Of(1), {1, 2, 3, 4, 5}, 0x0421),
        Entry(TResourceId::Of("CUSTOM"), TResourceId::Of("N"), {}),
        Entry(TResourceId::Of(RT_BITMAP), TResourceId::Of("ODDNAME"), {9, 9}, 0x0409),
    };
    // Four different values, so that a field that is dropped or exchanged with another shows up.
    in[1].DataVersion = 7;
    in[1].Version = 0x01020304;
    in[1].Characteristics = 0xA5A5A5A5;
    in[1].MemoryFlags = 0x1010;
    const TBytes bytes = WriteResourceFile(in);
    // The data of the last entry is padded as well: its 2 bytes take 4.
    EXPECT_EQ(bytes.size() % 4, 0u);
    const auto out = ReadResourceFile(bytes, "x.res", 100);
    // Has to stop the test on a mismatch, as the loop indexes both vectors by the size of one.
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].Type, in[i].Type) << i;
        EXPECT_EQ(out[i].Name, in[i].Name) << i;
        EXPECT_EQ(out[i].Name.ToString(), in[i].Name.ToString()) << i;
        EXPECT_EQ(out[i].Data, in[i].Data) << i;
        EXPECT_EQ(out[i].LanguageId, in[i].LanguageId) << i;
        EXPECT_EQ(out[i].DataVersion, in[i].DataVersion) << i;
        EXPECT_EQ(out[i].Version, in[i].Version) << i;
        EXPECT_EQ(out[i].Characteristics, in[i].Characteristics) << i;
        EXPECT_EQ(out[i].MemoryFlags, in[i].MemoryFlags) << i;
        // Offsets are those of the data in the file, counting the given base.
        ASSERT_LE(out[i].DataOffset - 100 + out[i].Data.size(), bytes.size());
        EXPECT_TRUE(std::equal(out[i].Data.begin(), out[i].Data.end(),
                               bytes.begin() + static_cast<long>(out[i].DataOffset - 100)));
    }
}

TEST(ResourceFile, FindsNamesWithoutCaseAndKeepsOrdinalsApart) {
    const std::vector<TResourceEntry> entries = {
        Entry(TResourceId::Of(RT_RCDATA), TResourceId::Of("PACKAGEINFO"), {1}),
        Entry(TResourceId::Of(RT_RCDATA), TResourceId::Of(10), {2}),
    };
    const TResourceEntry* byName =
        FindResource(entries, TResourceId::Of(RT_RCDATA), TResourceId::Of("PackageInfo"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->Data, TBytes{1});
    const TResourceEntry* byOrdinal =
        FindResource(entries, TResourceId::Of(RT_RCDATA), TResourceId::Of(10));
    ASSERT_NE(byOrdinal, nullptr);
    EXPECT_EQ(byOrdinal->Data, TBytes{2});
    EXPECT_EQ(FindResource(entries, TResourceId::Of(RT_BITMAP), TResourceId::Of(10)), nullptr);
    // A name of "#10" stays a name here, although the Windows resource functions read that form as
    // the ordinal 10.
    EXPECT_EQ(FindResource(entries, TResourceId::Of(RT_RCDATA), TResourceId::Of("#10")), nullptr);
}

// The unnamed namespace keeps this type apart from the TDamage of the package information tests,
// so both can be linked into one program.
struct TDamage {
    const char* What;
    void (*Apply)(TBytes&);
    // Counted from the start of the damaged bytes; the test adds the base of 1000 that it hands to
    // the reader.
    std::uint64_t Offset;
    const char* Reason;
};

class DamagedResourceFile : public testing::TestWithParam<TDamage> {};

TEST_P(DamagedResourceFile, IsRefusedWithOffsetAndReason) {
    TBytes bytes = kOneResource;
    GetParam().Apply(bytes);
    try {
        ReadResourceFile(bytes, "m.bpl", 1000);
        FAIL() << "accepted";
    } catch (const EModuleError& e) {
        EXPECT_EQ(e.FileName(), "m.bpl");
        EXPECT_EQ(e.Position(), 1000 + GetParam().Offset) << e.what();
        EXPECT_NE(e.Reason().find(GetParam().Reason), std::string::npos) << e.what();
    }
}

// The three bad header sizes fail for different reasons: 8 is too small, 0x25 is no multiple of
// four, and 0x28 is aligned but four more than the 36 bytes that the fields take. With the leading
// entry erased, the real entry comes first and is refused at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedResourceFile,
    testing::Values(TDamage{"empty", [](TBytes& b) { b.clear(); }, 0, "empty resource file"},
                    TDamage{"cut inside the leading entry", [](TBytes& b) { b.resize(20); }, 4,
                            "runs past the end"},
                    TDamage{"no leading entry",
                            [](TBytes& b) { b.erase(b.begin(), b.begin() + 32); }, 0,
                            "not a 32-bit resource file"},
                    TDamage{"header size too small", [](TBytes& b) { b[36] = 8; }, 36,
                            "not a valid header size"},
                    TDamage{"header size not aligned", [](TBytes& b) { b[36] = 0x25; }, 36,
                            "not a valid header size"},
                    TDamage{"header size beyond its fields", [](TBytes& b) { b[36] = 0x28; }, 36,
                            "does not match its type and name"},
                    TDamage{"data size beyond the end",
                            [](TBytes& b) {
                                // Makes the size 0xFFFFFFF0. Added to the data offset 68 in 32
                                // bits, it would wrap round to 52 and seem to fit in the 72 bytes.
                                b[32] = 0xF0;
                                b[33] = b[34] = b[35] = 0xFF;
                            },
                            32, "4294967280 bytes of data"},
                    TDamage{"name without terminating zero",
                            [](TBytes& b) {
                                // Overwrites the terminating zero and the padding, so the name
                                // runs up to the fixed fields at 52. The zeros there belong to the
                                // data version and must not be taken for the end of the name.
                                b[48] = 'C';
                                b[50] = 'D';
                            },
                            44, "no terminating zero"},
                    TDamage{"bytes after the last entry",
                            [](TBytes& b) { b.insert(b.end(), 4, 0); }, 72,
                            "truncated resource header"}),
    [](const testing::TestParamInfo<TDamage>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants each
        // one once. The descriptions must therefore still differ after the replacement: "header
        // size too small" becomes "header_size_too_small".
        std::string name;
        for (const char* c = info.param.What; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(ResourceFile, Utf16RoundTripsBeyondTheBasicPlane) {
    // Holds sequences of one, two, three and four bytes. The first nine characters take one unit
    // each and the last takes two, which gives 11.
    const std::string text = "Zarn \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide.size(), 11u); // the last character is a surrogate pair
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    // A lone surrogate cannot be written as UTF-8 and becomes the replacement character.
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

// Bytes that are not UTF-8 become one replacement character each and take nothing after them.
TEST(ResourceFile, Utf16OfBadUtf8ReplacesEachBadByteAlone) {
    // Some literals below are split after a hex escape, because a following 'A' or 'b' would
    // otherwise be read as another digit of it.
    const struct {
        std::string Utf8;
        std::u16string Wide;
    } cases[] = {
        {"\xC3"
         "A",
         u"\xFFFD"
         "A"},                                             // truncated
        {"\xE2\x82", u"\xFFFD\xFFFD"},                     // truncated at the end
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                     // overlong '/'
        {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},           // overlong '/'
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},           // a lone surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // beyond U+10FFFF
        {"a\x80"
         "b",
         u"a\xFFFD"
         "b"},                           // stray continuation
        {"\xFE\xC3\xA9", u"\xFFFD\xE9"}, // good after bad
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Wide) << ::testing::PrintToString(c.Utf8);
        // The way back does not restore the bad bytes: "\xE2\x82" returns as two replacement
        // characters of three bytes each.
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.Utf8)), Utf16ToUtf8(c.Wide));
    }
}

} // namespace
