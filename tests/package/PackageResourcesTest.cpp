// SPDX-License-Identifier: MIT
// The resources of both builds, byte for byte against what the package must carry.
#include "platform/packages/DeviceBitmap.h"
#include "platform/packages/ElfFile.h"
#include "platform/packages/PackageInfo.h"
#include "platform/packages/VersionInfo.h"
#include "tests/package/PackageFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Built byte by byte: GCC 12 sees bounds problems in inserting short ranges that are not there.
TBytes Utf16z(const std::string& ascii) {
    // Two bytes per character and two for the closing zero, all zero from the start. Only the low
    // bytes are written, so "ab" gives 61 00 62 00 00 00. This is right for ASCII text only.
    TBytes b(2 * ascii.size() + 2, 0);
    for (std::size_t i = 0; i < ascii.size(); ++i)
        b[2 * i] = static_cast<std::uint8_t>(ascii[i]);
    return b;
}

// A name as the package information stores it: one hash byte, the characters, a zero. "vcl50"
// takes 7 bytes.
TBytes Name(const std::string& name) {
    TBytes b(name.size() + 2, 0);
    b[0] = PackageNameHash(name);
    std::copy(name.begin(), name.end(), b.begin() + 1);
    return b;
}

// Lowest byte first, whatever the host's byte order: 4194304 is 0x00400000 and gives 00 00 40 00.
TBytes U32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// The sizes are added up first, so the output has its final length before the parts are copied one
// after another.
TBytes Concat(std::initializer_list<TBytes> parts) {
    std::size_t size = 0;
    for (const TBytes& p : parts)
        size += p.size();
    TBytes out(size);
    auto at = out.begin();
    for (const TBytes& p : parts)
        at = std::copy(p.begin(), p.end(), at);
    return out;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs every test below once per build. GoogleTest makes a new fixture for each test, so the
// module is read afresh and no test sees another's state.
class PackageResources : public testing::TestWithParam<TBuild> {
protected:
    void SetUp() override { FRes = ReadModuleResources(Built(GetParam().Package)); }
    // For resources a build must have. Where absence is a valid result, as with the older build's
    // icon, the tests call Find, which gives a null pointer.
    const TResourceEntry& Get(std::uint16_t type, const TResourceId& name) {
        return FRes.Require(TResourceId::Of(type), name);
    }
    TModuleResources FRes;
};

TEST_P(PackageResources, AreTheListedOnesUnderTheirLanguages) {
    std::vector<std::string> list;
    // Entries are compared as text in the order they were read, so a missing, extra or misplaced
    // resource fails, as does a wrong language. 1057 is 0x0421.
    for (const TResourceEntry& e : FRes.Entries)
        list.push_back(ResourceTypeName(e.Type) + " " + e.Name.ToString() + " " +
                       std::to_string(e.LanguageId));
    std::vector<std::string> expected = {"RCDATA DESCRIPTION 0", "RCDATA PACKAGEINFO 0",
                                         "RCDATA PACKAGEOPTIONS 0", "BITMAP TKVZARNBUTTON 1057"};
    // The icon and its group stand between the bitmap and the version, so they are added before
    // the version is.
    if (GetParam().Newer)
        expected.insert(expected.end(), {"ICON #1 1057", "GROUP_ICON MAINICON 1057"});
    expected.push_back("VERSION #1 1057");
    EXPECT_EQ(list, expected);
}

TEST_P(PackageResources, DescriptionIsTheBuildsWordingInUtf16) {
    EXPECT_EQ(Get(RT_RCDATA, TResourceId::Of("DESCRIPTION")).Data, Utf16z(GetParam().Description));
}

TEST_P(PackageResources, PackageInfoHasFlagsRequiresAndContains) {
    // After the flags come two counted lists. A required package is a hashed name alone, while
    // each contained unit has a flag byte in front of its hashed name.
    const TBytes expected = Concat({
        U32(GetParam().Newer ? 0x4C000001 : 0x40000000),
        U32(1),
        Name(GetParam().Newer ? "vcl50" : "vcl30"),
        U32(3),
        {0x03},
        Name("ZarnButton"),
        {0x00},
        Name("KvZarnButton"),
        {0x00},
        Name("SysInit"),
    });
    EXPECT_EQ(Get(RT_RCDATA, TResourceId::Of("PACKAGEINFO")).Data, expected);
}

TEST_P(PackageResources, PackageOptionsAreTheRecorded160Bytes) {
    const TBytes settings = {0x30, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00,
                             0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00};
    const std::string aliases =
        "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";
    // The length goes into a single byte below. This catches a typing slip in the list before it
    // shows up as an unclear difference in the bytes.
    ASSERT_EQ(aliases.size(), 72u);
    const std::string description = GetParam().Description;
    // 28 bytes of settings, three numbers of 4, a zero length byte, a length byte with 72
    // characters of aliases, and a length byte with the description: 115 bytes before the
    // description's own text.
    TBytes expected = Concat({settings,
                              GetParam().Newer ? U32(16384) : U32(0),
                              GetParam().Newer ? U32(1048576) : U32(0),
                              U32(4194304),
                              {0x00},
                              {static_cast<std::uint8_t>(aliases.size())},
                              TBytes(aliases.begin(), aliases.end()),
                              {static_cast<std::uint8_t>(description.size())},
                              TBytes(description.begin(), description.end())});
    // With 44 characters the older description ends at 159, so one zero fills up to 160. The newer
    // one has 45 and needs none.
    if (!GetParam().Newer) expected.push_back(0x00);
    // Checks the expectation itself, so that a wrong total is not blamed on the module.
    EXPECT_EQ(expected.size(), 160u);
    EXPECT_EQ(Get(RT_RCDATA, TResourceId::Of("PACKAGEOPTIONS")).Data, expected);
}

TEST_P(PackageResources, PaletteBitmapIsThe24By24FourBitPicture) {
    const TBytes& b = Get(RT_BITMAP, TResourceId::Of("TKVZARNBUTTON")).Data;
    // Header: size 40, 24 x 24 bottom-up, one plane, 4 bits, uncompressed, 288 bytes of pixels,
    // no resolution, 16 colours used, all important.
    const TBytes header = Concat({U32(40),
                                  U32(24),
                                  U32(24),
                                  {1, 0, 4, 0},
                                  U32(0),
                                  U32(288),
                                  U32(0),
                                  U32(0),
                                  U32(16),
                                  U32(0)});
    // The header, 16 palette entries of 4 bytes, and 24 rows of 12 bytes. It must stop the test on
    // failure, because the code below reads at fixed offsets.
    ASSERT_EQ(b.size(), 40u + 64u + 288u);
    EXPECT_EQ(TBytes(b.begin(), b.begin() + 40), header);
    // The standard palette, blue-green-red-zero: black, maroon, green, olive, navy, purple,
    // teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
    const TBytes palette = {
        0x00, 0x00, 0x00, 0, 0x00, 0x00, 0x80, 0, 0x00, 0x80, 0x00, 0, 0x00, 0x80, 0x80, 0,
        0x80, 0x00, 0x00, 0, 0x80, 0x00, 0x80, 0, 0x80, 0x80, 0x00, 0, 0xC0, 0xC0, 0xC0, 0,
        0x80, 0x80, 0x80, 0, 0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0x00, 0xFF, 0xFF, 0,
        0xFF, 0x00, 0x00, 0, 0xFF, 0x00, 0xFF, 0, 0xFF, 0xFF, 0x00, 0, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_EQ(TBytes(b.begin() + 40, b.begin() + 104), palette);

    // The lowest row is stored first, so y is turned round. A row is 24 pixels of 4 bits, 12 bytes
    // with no padding, and the left pixel of a pair is in the high half. Pixel (5, 0) is the low
    // half of byte 104 + 23 * 12 + 2 = 382.
    auto pixel = [&](int x, int y) { // top-down coordinates
        const std::uint8_t byte = b[104 + static_cast<std::size_t>(23 - y) * 12 + x / 2];
        return x % 2 == 0 ? byte >> 4 : byte & 0xF;
    };
    // Positions in the palette checked above, not colour values.
    constexpr int kBlack = 0, kGrey = 8, kYellow = 11;
    // The pixels are those of the text grid kept with the package...
    const TPixelGrid grid = ParsePixelGrid(
        ReadText(std::string(ZARN_PACKAGE_SOURCE_DIR) + "/PaletteBitmap.grid"), "grid");
    // The size has to be known before At is called with coordinates up to 23.
    ASSERT_EQ(grid.Width, 24);
    ASSERT_EQ(grid.Height, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(pixel(x, y), grid.At(x, y)) << x << "," << y;
    // ...and show the picture: yellow ground, only black and grey besides, black arrow tips at
    // the four edges, grey inner corners of the middle square, a black diamond inside it.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_TRUE(pixel(x, y) == kYellow || pixel(x, y) == kBlack || pixel(x, y) == kGrey);
    // The four corners and a point between the arrows and the square are ground. Coordinates here
    // and below are x, then y from the top.
    for (auto [x, y] : {std::pair{0, 0}, {23, 0}, {0, 23}, {23, 23}, {5, 5}})
        EXPECT_EQ(pixel(x, y), kYellow);
    for (auto [x, y] : {std::pair{11, 0}, {12, 23}, {0, 11}, {23, 12}})
        EXPECT_EQ(pixel(x, y), kBlack);
    for (auto [x, y] : {std::pair{9, 9}, {14, 9}, {9, 14}, {14, 14}})
        EXPECT_EQ(pixel(x, y), kGrey);
    for (auto [x, y] : {std::pair{11, 10}, {10, 11}, {13, 12}, {12, 13}, {11, 11}})
        EXPECT_EQ(pixel(x, y), kBlack);
    for (auto [x, y] : {std::pair{9, 10}, {14, 13}, {10, 9}})
        EXPECT_EQ(pixel(x, y), kYellow);
    // The middle square's top edge is row 8 and its left edge column 8, each running from 8 to 15
    // and sharing the corner (8, 8).
    for (int i = 8; i < 16; ++i) {
        EXPECT_EQ(pixel(i, 8), kBlack);
        EXPECT_EQ(pixel(8, i), kBlack);
    }
}

TEST_P(PackageResources, VersionBlockIs1000WithTheTenStandardStrings) {
    const TResourceEntry& e = Get(RT_VERSION, TResourceId::Of(1));
    const TVersionInfo v = DecodeVersionInfo(e.Data, "v", 0);
    EXPECT_EQ(v.FileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(v.ProductVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(v.FlagsMask, 0x3Fu);
    EXPECT_EQ(v.Flags, 0u);
    EXPECT_EQ(v.OS, 4u);
    EXPECT_EQ(v.FileType, 1u);
    EXPECT_EQ(v.FileSubtype, 0u);
    // Joined with OR, the two halves of the date are zero only if both are.
    EXPECT_EQ(v.FileDateMS | v.FileDateLS, 0u);
    ASSERT_EQ(v.StringTables.size(), 1u);
    // The key is the language and the code page in hex: 0x0421, and 0x04E4, which is 1252. The
    // translation below must name the same pair.
    EXPECT_EQ(v.StringTables[0].Key, "042104E4");
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"CompanyName", ""},      {"FileDescription", ""}, {"FileVersion", "1.0.0.0"},
        {"InternalName", ""},     {"LegalCopyright", ""},  {"LegalTrademarks", ""},
        {"OriginalFilename", ""}, {"ProductName", ""},     {"ProductVersion", "1.0.0.0"},
        {"Comments", ""},
    };
    // Compares names, values and order together, so an added or moved string fails too.
    EXPECT_EQ(v.StringTables[0].Strings, strings);
    EXPECT_EQ(v.Translations,
              (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0x0421, 1252}}));
    // The fixed information as laid out: signature, structure version, versions 1.0.0.0.
    EXPECT_EQ(TBytes(e.Data.begin() + 40, e.Data.begin() + 64),
              Concat({U32(0xFEEF04BD), U32(0x00010000), U32(0x00010000), U32(0), U32(0x00010000),
                      U32(0)}));
}

TEST_P(PackageResources, IconIsInTheNewerBuildOnlyAt32By32In16Colours) {
    const TResourceEntry* group =
        FRes.Find(TResourceId::Of(RT_GROUP_ICON), TResourceId::Of("MAINICON"));
    if (!GetParam().Newer) {
        // Neither the group nor its image may be there. The rest of the test needs both, so the
        // older build ends here.
        EXPECT_EQ(group, nullptr);
        EXPECT_EQ(FRes.Find(TResourceId::Of(RT_ICON), TResourceId::Of(1)), nullptr);
        return;
    }
    ASSERT_NE(group, nullptr);
    const TResourceEntry& image = Get(RT_ICON, TResourceId::Of(1));
    // A 6-byte group header of type 1 with one entry, then the entry: 32 x 32, 16 colours, one
    // plane, 4 bits, the image's size in bytes and its number 1. The size is taken from the image,
    // so the two resources must agree.
    EXPECT_EQ(group->Data, Concat({{0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0},
                                   U32(static_cast<std::uint32_t>(image.Data.size())),
                                   {1, 0}}));
    // Header, palette, 32 colour rows of 16 bytes, and 32 mask rows of 4 bytes, 744 in all.
    ASSERT_EQ(image.Data.size(), 40u + 64u + 512u + 128u);
    // The header gives the height as 64 because it counts the colour rows and the mask rows
    // together.
    EXPECT_EQ(TBytes(image.Data.begin(), image.Data.begin() + 16),
              Concat({U32(40), U32(32), U32(64), {1, 0, 4, 0}}));
    const TPixelGrid grid =
        ParsePixelGrid(ReadText(std::string(ZARN_PACKAGE_SOURCE_DIR) + "/MainIcon.grid"), "grid");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::size_t row = static_cast<std::size_t>(31 - y);
            // Both parts are stored from the bottom row up. Colours start at 104 and the mask at
            // 104 + 512 = 616.
            const std::uint8_t byte = image.Data[104 + row * 16 + x / 2];
            const int colour = x % 2 == 0 ? byte >> 4 : byte & 0xF;
            // One mask bit per pixel, the leftmost in the top bit: x = 10 is bit 0x20 of the row's
            // byte 1. A set bit means transparent.
            const bool seeThrough = image.Data[616 + row * 4 + x / 8] & (0x80 >> (x % 8));
            ASSERT_EQ(seeThrough, grid.At(x, y) == TPixelGrid::kTransparent) << x << "," << y;
            // A transparent pixel has a marker in the grid instead of a colour number, so there is
            // no colour to compare.
            if (!seeThrough) {
                ASSERT_EQ(colour, grid.At(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_P(PackageResources, AreTheCompiledResourceFileInALoadedSection) {
    const TBytes file = ReadFileBytes(Built(GetParam().Package));
    const TElfFile elf(file, "m");
    const TElfSection* s = elf.FindSection(kResourceSectionName);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Flags & 0x2) << "the section is loaded with the module (SHF_ALLOC)";
    const TBytes compiled = ReadFileBytes(std::string(ZARN_PACKAGE_BINARY_DIR) + "/ZarnButton" +
                                          (GetParam().Newer ? "50" : "30") + ".res");
    const auto data = elf.Data(*s);
    // The section is the resource file itself, with nothing before, after or changed in it. An
    // offset within the file is therefore also an offset within the section.
    EXPECT_EQ(TBytes(data.begin(), data.end()), compiled);
}

// The build's name becomes the suffix of each test's name. GoogleTest needs these to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Builds, PackageResources, testing::Values(kNewer, kOlder),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
