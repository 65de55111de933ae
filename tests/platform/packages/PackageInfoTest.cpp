// SPDX-License-Identifier: MIT
#include "platform/packages/PackageInfo.h"

#include <gtest/gtest.h>

namespace {

// Checks the coding of package resources: the name hash, the package information in both
// directions, the texts for its flags, the option block and the UTF-16 description. kInfo and
// InfoBytes() hold the same package as a structure and as bytes, so encoding and decoding are each
// measured against a fixed layout and not just against each other. The table of damage starts from
// a new InfoBytes() for every entry, and its offsets follow from that layout, so a change to the
// sample means recounting them.
TEST(PackageNameHash, RotatesAndXorsTheUpperCaseName) {
    EXPECT_EQ(PackageNameHash(""), 0x00);
    EXPECT_EQ(PackageNameHash("A"), 0x41);
    EXPECT_EQ(PackageNameHash("AB"), 0xC0); // (0x41 rotated left) 0x82 ^ 0x42
    EXPECT_EQ(PackageNameHash("ab"), PackageNameHash("AB"));
    // With the name in upper case, the hash runs 0x56, 0xEF, 0x93, 0x12, 0x14. InfoBytes() uses
    // this last value as a literal.
    EXPECT_EQ(PackageNameHash("vcl50"), 0x14);
    // The rotation carries the top bit round.
    EXPECT_EQ(PackageNameHash("\x80"
                              "A"),
              0x40); // 0x80 -> 0x01, ^ 0x41
}

const TPackageInfo kInfo = {0x4C000001, {"vcl50"}, {{"ZarnButton", 0x03}, {"KvZarnButton", 0}}};

TBytes InfoBytes() {
    // Both words are little-endian: the flags 0x4C000001, then a count of 1. A required package
    // has no flag byte, so its hash follows the count directly.
    TBytes b = {0x01, 0x00, 0x00, 0x4C, 0x01, 0x00, 0x00, 0x00, 0x14};
    for (char c : std::string("vcl50"))
        b.push_back(static_cast<std::uint8_t>(c));
    // The first zero ends "vcl50". After the count of 2, each unit has a flag byte in front of its
    // hash, here 0x03, unlike the required packages.
    b.insert(b.end(), {0x00, 0x02, 0x00, 0x00, 0x00, 0x03, PackageNameHash("ZarnButton")});
    for (char c : std::string("ZarnButton"))
        b.push_back(static_cast<std::uint8_t>(c));
    b.insert(b.end(), {0x00, 0x00, PackageNameHash("KvZarnButton")});
    for (char c : std::string("KvZarnButton"))
        b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(0);
    return b;
}

TEST(PackageInfo, EncodesFlagsCountsHashesAndNames) {
    EXPECT_EQ(EncodePackageInfo(kInfo), InfoBytes());
}

TEST(PackageInfo, DecodesWhatItEncodes) {
    const TPackageInfo info = DecodePackageInfo(InfoBytes(), "p", 0);
    EXPECT_EQ(info.Flags, 0x4C000001u);
    EXPECT_EQ(info.Requires, std::vector<std::string>{"vcl50"});
    ASSERT_EQ(info.Contains.size(), 2u);
    EXPECT_EQ(info.Contains[0].Name, "ZarnButton");
    EXPECT_EQ(info.Contains[0].Flags, 0x03);
    EXPECT_EQ(info.Contains[1].Name, "KvZarnButton");
    EXPECT_TRUE(info.IsPackage());
    EXPECT_TRUE(info.IsNewer());
}

struct TDamage {
    const char* What;
    void (*Apply)(TBytes&);
    std::uint64_t Offset;
    const char* Reason;
};

class DamagedPackageInfo : public testing::TestWithParam<TDamage> {};

// The base of 500 shows that positions count from where the data sits in the module, not from the
// start of the buffer: a wrong hash at offset 8 is reported at 508. A count is refused at its own
// first byte, whichever byte was changed: 0x10 put at offset 7 makes 0x10000001, or 268435457,
// reported at 4.
TEST_P(DamagedPackageInfo, IsRefusedWithOffsetAndReason) {
    TBytes bytes = InfoBytes();
    GetParam().Apply(bytes);
    try {
        DecodePackageInfo(bytes, "m.bpl", 500);
        FAIL() << "accepted";
    } catch (const EModuleError& e) {
        EXPECT_EQ(e.Position(), 500 + GetParam().Offset) << e.what();
        EXPECT_NE(e.Reason().find(GetParam().Reason), std::string::npos) << e.what();
    }
}

// Offsets in InfoBytes(): flags 0, requires count 4, hash 8, "vcl50" 9..14, contains count 15,
// unit flags 19, hash 20, "ZarnButton" 21..31, unit flags 32, hash 33, "KvZarnButton" 34..46.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPackageInfo,
    testing::Values(
        TDamage{"cut in the flags", [](TBytes& b) { b.resize(2); }, 0, "truncated package flags"},
        TDamage{"wrong hash", [](TBytes& b) { b[8] ^= 1; }, 8, "has hash 0x15, expected 0x14"},
        TDamage{"changed name", [](TBytes& b) { b[9] = 'w'; }, 8, "'wcl50' has hash"},
        TDamage{"byte not allowed", [](TBytes& b) { b[10] = '/'; }, 10, "not allowed"},
        TDamage{"name starting with a digit", [](TBytes& b) { b[9] = '5'; }, 9, "not allowed"},
        TDamage{"requires count beyond the data", [](TBytes& b) { b[7] = 0x10; }, 4,
                "count of required packages 268435457 does not fit"},
        TDamage{"contains count beyond the data", [](TBytes& b) { b[16] = 0x40; }, 15,
                "count of contained units 16386 does not fit"},
        TDamage{"empty name",
                [](TBytes& b) {
                    // Zero is the hash of an empty name, so the hash agrees and only the emptiness
                    // is left to refuse.
                    b[8] = 0;
                    b[9] = 0;
                },
                9, "is empty"},
        TDamage{"cut before the last zero", [](TBytes& b) { b.pop_back(); }, 34,
                "no terminating zero"},
        TDamage{"bytes after the end", [](TBytes& b) { b.push_back(0); }, 47,
                "1 bytes follow the package information"}));

// The top two bits give the module type: 00 executable, 01 package, 10 library, 11 unknown. Of the
// producer bits, 0x0C000000 reads as the newer generation, none as the older one, and 0x04000000
// alone is unknown.
TEST(PackageInfo, DescribesFlags) {
    EXPECT_EQ(DescribePackageFlags(0x4C000001),
              "package module, newer generation, never build, neither design-only nor run-only");
    EXPECT_EQ(DescribePackageFlags(0x40000000),
              "package module, older generation, neither design-only nor run-only");
    EXPECT_EQ(DescribePackageFlags(0x00000002), "executable module, older generation, design-only");
    EXPECT_EQ(DescribePackageFlags(0x84000004),
              "library module, unknown producer 0x04000000, run-only");
    // 0x106 is 0x2 for design-only, 0x4 for run-only and 0x100, which has no name and is therefore
    // printed as a number and not dropped.
    EXPECT_EQ(DescribePackageFlags(0xC0000106),
              "unknown module type, older generation, design-only and run-only, other bits "
              "0x00000100");
    EXPECT_EQ(DescribeUnitFlags(0x03), "main unit, package unit");
    EXPECT_EQ(DescribeUnitFlags(0x00), "none");
    EXPECT_EQ(DescribeUnitFlags(0x14), "weak unit, implicit unit");
    EXPECT_EQ(DescribeUnitFlags(0x61), "main unit, other bits 0x60");
}

TEST(PackageOptions, ReadsSettingsNumbersStringsAndPadding) {
    // The settings are 28 bytes; marking the first and the last catches a block read one byte
    // short or shifted.
    TBytes b(28, 0);
    b[0] = 0x30;
    b[27] = 0x07;
    for (std::uint32_t n : {16384u, 1048576u, 4194304u})
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    // Three strings, each behind a length byte: an empty one, "ab" and "c". The two zeros left
    // over are the padding.
    b.insert(b.end(), {0, 2, 'a', 'b', 1, 'c', 0, 0});
    const TPackageOptions o = DecodePackageOptions(b, "p", 0);
    EXPECT_EQ(o.Settings[0], 0x30);
    EXPECT_EQ(o.Settings[27], 0x07);
    EXPECT_EQ(o.Numbers, (std::array<std::uint32_t, 3>{16384, 1048576, 4194304}));
    EXPECT_EQ(o.Strings, (std::array<std::string, 3>{"", "ab", "c"}));
    EXPECT_EQ(o.Padding, 2u);

    // Padding has to be zero. The resize below removes this byte again, so the second refusal has
    // another cause: 45 bytes end right after the length of "c".
    b.back() = 1;
    EXPECT_THROW(DecodePackageOptions(b, "p", 0), EModuleError);
    b.resize(45); // the last string is cut
    EXPECT_THROW(DecodePackageOptions(b, "p", 0), EModuleError);
}

TEST(Description, IsUtf16WithOneTerminatingZero) {
    EXPECT_EQ(EncodeDescription("Zn"), (TBytes{'Z', 0, 'n', 0, 0, 0}));
    EXPECT_EQ(DecodeDescription(TBytes{'Z', 0, 'n', 0, 0, 0}, "p", 0), "Zn");
    // In order: an odd number of bytes, no terminating zero, a zero before the end, and no data at
    // all.
    const TBytes bad[] = {{'Z', 0, 'n'}, {'Z', 0, 'n', 0}, {'Z', 0, 0, 0, 'n', 0}, {}};
    for (const TBytes& b : bad)
        EXPECT_THROW(DecodeDescription(b, "p", 0), EModuleError);
}

} // namespace
