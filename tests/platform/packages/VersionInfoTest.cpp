// SPDX-License-Identifier: MIT
#include "platform/packages/VersionInfo.h"

#include <gtest/gtest.h>

namespace {

// Checks the coding of version resources against the block layout, through a round trip and with
// damaged input. Sample() is the source for all the tests: they encode it, then look at fixed
// offsets, search for a key, decode it or overwrite 16 bits in a copy. The offsets 40 for the
// fixed information and 92 for the first child follow from the root key and the size of 52, and
// the damage table relies on them too.
TVersionInfo Sample() {
    TVersionInfo v;
    v.FileVersion = {1, 2, 3, 4};
    v.ProductVersion = {5, 6, 7, 8};
    v.FlagsMask = 0x3F;
    v.OS = 4;
    v.FileType = 1;
    v.StringTables.push_back({"042104E4", {{"FileVersion", "1.2.3.4"}, {"Comments", ""}}});
    v.Translations = {{0x0421, 1252}};
    return v;
}

// Reads a little-endian value. The index is not checked, so at + 1 has to lie inside the data.
std::uint16_t U16(const TBytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(VersionInfo, LaysOutTheRootBlockAndFixedInformation) {
    const TBytes b = EncodeVersionInfo(Sample());
    EXPECT_EQ(U16(b, 0), b.size()); // the root's length covers everything
    EXPECT_EQ(U16(b, 2), 52);       // the fixed information, in bytes
    EXPECT_EQ(U16(b, 4), 0);        // binary
    // "VS_VERSION_INFO" and its zero take 32 bytes from offset 6; the value starts aligned at 40.
    EXPECT_EQ(U16(b, 6), 'V');
    // The 15 characters of the key fill 6 to 35, so this is their zero; 38 and 39 are padding.
    EXPECT_EQ(U16(b, 36), 0);
    // After the signature and the structure version, each version number is stored as two 32-bit
    // words with the first part in the high half: 1, 2 is 0x00010002 and gives the bytes 02 00 01
    // 00.
    const TBytes fixed(b.begin() + 40, b.begin() + 60);
    EXPECT_EQ(fixed, (TBytes{0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,
                             0x01, 0x00, 0x04, 0x00, 0x03, 0x00, 0x06, 0x00, 0x05, 0x00}));
    // The first child, StringFileInfo, starts right after the 52 bytes.
    EXPECT_EQ(U16(b, 92 + 6), 'S');
}

TEST(VersionInfo, WritesEmptyValuesAsOneZeroCharacter) {
    const TBytes b = EncodeVersionInfo(Sample());
    const std::u16string key = u"Comments";
    // Looks for the key 6 bytes past i, behind the three 16-bit header fields, so that a match
    // makes i the start of the block.
    for (std::size_t i = 0; i + 6 + 2 * key.size() < b.size(); i += 2) {
        bool match = true;
        for (std::size_t k = 0; k < key.size() && match; ++k)
            match = U16(b, i + 6 + 2 * k) == key[k];
        if (!match) continue;
        EXPECT_EQ(U16(b, i + 2), 1);      // value length in characters: the zero alone
        EXPECT_EQ(U16(b, i + 4), 1);      // text
        // Gives 26. The key ends at 24, already a multiple of four, so no padding comes before the
        // value.
        EXPECT_EQ(U16(b, i), 6 + 18 + 2); // header, key with its zero, the zero value
        return;
    }
    FAIL() << "no Comments entry";
}

TEST(VersionInfo, ReadsBackWhatItWrites) {
    const TVersionInfo v = DecodeVersionInfo(EncodeVersionInfo(Sample()), "v", 0);
    EXPECT_EQ(v.FileVersion, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(v.ProductVersion, (std::array<std::uint16_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(VersionString(v.FileVersion), "1.2.3.4");
    EXPECT_EQ(v.FlagsMask, 0x3Fu);
    EXPECT_EQ(v.OS, 4u);
    EXPECT_EQ(v.FileType, 1u);
    ASSERT_EQ(v.StringTables.size(), 1u);
    // The key is the translation in hexadecimal: language 0x0421 and code page 0x04E4, which is
    // 1252.
    EXPECT_EQ(v.StringTables[0].Key, "042104E4");
    EXPECT_EQ(v.StringTables[0].Strings, Sample().StringTables[0].Strings);
    EXPECT_EQ(v.Translations, Sample().Translations);
}

TEST(VersionInfo, RefusesDamagedBlocks) {
    const TBytes good = EncodeVersionInfo(Sample());
    struct TCase {
        const char* What;
        std::size_t At; // where a 16-bit value is overwritten
        std::uint16_t Value;
        std::uint64_t Offset;
        const char* Reason;
    };
    const TCase cases[] = {
        {"root longer than the data", 0, 0x7FFF, 0, "does not fit its parent"},
        {"root shorter than a header", 0, 2, 0, "does not fit its parent"},
        {"unknown block type", 4, 7, 4, "unknown version block type"},
        {"other root key", 6, 'X', 6, "not a version block"},
        {"fixed information of another size", 2, 40, 2, "expected 52"},
        {"wrong signature", 40, 0, 40, "wrong signature"},
        {"child longer than its parent", 92, 0x7000, 92, "does not fit its parent"},
    };
    for (const TCase& c : cases) {
        // Each case damages a new copy, so no damage carries over into the next one.
        TBytes b = good;
        b[c.At] = static_cast<std::uint8_t>(c.Value);
        b[c.At + 1] = static_cast<std::uint8_t>(c.Value >> 8);
        try {
            DecodeVersionInfo(b, "v.bpl", 1000);
            // Records the failure without leaving the test, unlike FAIL(), so the remaining cases
            // still run.
            ADD_FAILURE() << c.What << ": accepted";
        } catch (const EModuleError& e) {
            EXPECT_EQ(e.Position(), 1000 + c.Offset) << c.What << ": " << e.what();
            EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << c.What << ": " << e.what();
        }
    }
    // Cut at 50, the data ends inside the fixed information, which runs from 40 to 91.
    EXPECT_THROW(DecodeVersionInfo(TBytes(good.begin(), good.begin() + 50), "v", 0), EModuleError);
}

} // namespace
