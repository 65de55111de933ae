// SPDX-License-Identifier: MIT
#include "platform/packages/ElfFile.h"

#include "tests/platform/packages/ElfFixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Reads ELF files made in memory by MakeElf and checks what TElfFile finds in them and how it
// refuses damaged ones. The first helpers build string tables and symbols byte by byte or patch a
// number in a finished image. The parameterised test takes a good image, lets one table row damage
// it, and compares the position and reason of the error with that row. One test reads the running
// program instead, so that a linker's output is covered as well.
TBytes Text(std::initializer_list<const char*> strings) {
    // The leading zero makes offset 0 the empty name, so the first string starts at offset 1.
    TBytes b{0};
    for (const char* s : strings) {
        b.insert(b.end(), s, s + std::strlen(s));
        b.push_back(0);
    }
    return b;
}

// Overwrites eight bytes in little-endian order. The buffer is not grown, so at + 8 must not
// exceed its size.
void PutU64(TBytes& b, std::uint64_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Builds one 24-byte ELF64 symbol: 8 bytes from the arguments, then 16 zero bytes for value and
// size. The name is an offset into the string table, and section 0 means undefined.
TBytes Symbol(std::uint32_t name, std::uint8_t info, std::uint8_t other, std::uint16_t section) {
    TByteWriter w;
    w.U32(name);
    w.U8(info);
    w.U8(other);
    w.U16(section);
    for (int i = 0; i < 16; ++i)
        w.U8(0);
    return w.Out;
}

TEST(ElfFile, FindsSectionsByName) {
    const TElfImage image =
        MakeElf({{".resources", SHT_PROGBITS_, {1, 2, 3}}, {".empty", SHT_NOBITS_, {}}});
    const TElfFile elf(image.Bytes, "f");
    EXPECT_TRUE(elf.Is64());
    // Type 3 is a shared object, as MakeElf writes it.
    EXPECT_EQ(elf.Type(), 3);
    const TElfSection* s = elf.FindSection(".resources");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Offset, image.DataOffsets[0]);
    EXPECT_EQ(TBytes(elf.Data(*s).begin(), elf.Data(*s).end()), (TBytes{1, 2, 3}));
    EXPECT_NE(elf.FindSection(".empty"), nullptr);
    EXPECT_EQ(elf.FindSection(".text"), nullptr);
}

TEST(ElfFile, ListsExportedSymbolsNeededLibrariesAndSoname) {
    // Symbols: the null one, a defined global, an import, a hidden global, a local, a weak one.
    TBytes symbols;
    // The offsets used below follow from this order: Exported 1, Imported 10, Hidden 19, Local 26,
    // Weak 32, libx.so.1 37 and ZarnButton.bpl 47. Changing a string moves those after it.
    const TBytes strings =
        Text({"Exported", "Imported", "Hidden", "Local", "Weak", "libx.so.1", "ZarnButton.bpl"});
    // The high half of the info byte is the binding: 1 global, 0 local, 2 weak. Imported has
    // section 0, Hidden has visibility 2 and Local has local binding, so each of these three fails
    // a different condition for being exported.
    for (const TBytes& s : {Symbol(0, 0, 0, 0), Symbol(1, 0x12, 0, 5), Symbol(10, 0x12, 0, 0),
                            Symbol(19, 0x12, 2, 5), Symbol(26, 0x02, 0, 5), Symbol(32, 0x22, 0, 5)})
        symbols.insert(symbols.end(), s.begin(), s.end());
    TByteWriter dynamic;
    // Pairs of tag and value: 1 is a needed library, with its name at 37, 14 is the soname at 47,
    // and tag 0 ends the list. The zero written after each number is its high half, which makes it
    // 64 bits wide.
    for (std::uint64_t v : {1ull, 37ull, 14ull, 47ull, 0ull, 0ull}) {
        dynamic.U32(static_cast<std::uint32_t>(v));
        dynamic.U32(0);
    }
    // Link 1 points both tables at .dynstr, which has index 1 because the null section takes index
    // 0. Symbols are 24 bytes long and dynamic entries 16.
    const TElfImage image = MakeElf({{".dynstr", SHT_STRTAB_, strings},
                                     {".dynsym", SHT_DYNSYM_, symbols, 1, 24},
                                     {".dynamic", SHT_DYNAMIC_, dynamic.Out, 1, 16}});
    const TElfFile elf(image.Bytes, "f");
    std::vector<std::string> names;
    for (const TElfSymbol& s : elf.ExportedSymbols())
        names.push_back(s.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Exported", "Weak"}));
    EXPECT_EQ(elf.NeededLibraries(), std::vector<std::string>{"libx.so.1"});
    EXPECT_EQ(elf.SoName(), "ZarnButton.bpl");

    TBytes wrongEntrySize = image.Bytes;
    // The entry size stands 56 bytes into a section header. HeaderOffsets[1] belongs to .dynsym,
    // whose entries must be 24 bytes.
    PutU64(wrongEntrySize, image.HeaderOffsets[1] + 56, 16);
    EXPECT_THROW(TElfFile(wrongEntrySize, "f").ExportedSymbols(), EModuleError);
    TBytes nameOutside = image.Bytes;
    // Skipping 24 bytes passes the null symbol, so this changes the name of Exported from offset 1
    // to 240. The string table is only 62 bytes long.
    nameOutside[image.DataOffsets[1] + 24] = 0xF0;
    EXPECT_THROW(TElfFile(nameOutside, "f").ExportedSymbols(), EModuleError);
}

TEST(ElfFile, ReadsARealSharedObject) {
    // The test program itself is linked against the C library.
    const TBytes bytes = [] {
        // On Linux this path leads to the file of the running program.
        std::ifstream in("/proc/self/exe", std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(in), {});
    }();
    const TElfFile elf(bytes, "self");
    EXPECT_NE(elf.FindSection(".text"), nullptr);
    const auto needed = elf.NeededLibraries();
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end());
}

// One kind of damage. What names the case and becomes part of the test name, Apply changes the
// bytes, Offset gives the position the error must report, and Reason is a part of its text. The
// two functions are plain pointers, so the lambdas in the table cannot capture anything.
struct TDamage {
    const char* What;
    void (*Apply)(TBytes&, const TElfImage&);
    std::uint64_t (*Offset)(const TElfImage&);
    const char* Reason;
};

class DamagedElf : public testing::TestWithParam<TDamage> {};

TEST_P(DamagedElf, IsRefusedWithOffsetAndReason) {
    const TElfImage image = MakeElf({{".resources", SHT_PROGBITS_, {1, 2, 3, 4}}});
    TBytes bytes = image.Bytes;
    GetParam().Apply(bytes, image);
    try {
        TElfFile elf(bytes, "m.bpl");
        FAIL() << "accepted";
    } catch (const EModuleError& e) {
        EXPECT_EQ(e.FileName(), "m.bpl");
        // The position is worked out from the undamaged image, because the damage may have
        // overwritten or removed the bytes it depends on.
        EXPECT_EQ(e.Position(), GetParam().Offset(image)) << e.what();
        EXPECT_NE(e.Reason().find(GetParam().Reason), std::string::npos) << e.what();
    }
}

// Gives a literal offset the type std::uint64_t. A lambda that returned a bare 0 would have the
// return type int and would not convert to the pointer type of TDamage::Offset.
std::uint64_t At(std::uint64_t v) {
    return v;
}

// Offsets in the ELF header: 4 class, 5 byte order, 40 position of the section headers, 58 size of
// one, 60 their count, 62 index of the name table. In a section header, 24 is the data offset and
// 32 the size. The file cut to 50 bytes ends inside the four-byte field at 48, so the start of
// that field is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedElf,
    testing::Values(
        TDamage{"empty", [](TBytes& b, const TElfImage&) { b.clear(); },
                [](const TElfImage&) { return At(0); }, "not an ELF file"},
        TDamage{"magic", [](TBytes& b, const TElfImage&) { b[1] = 'e'; },
                [](const TElfImage&) { return At(0); }, "not an ELF file"},
        TDamage{"class", [](TBytes& b, const TElfImage&) { b[4] = 3; },
                [](const TElfImage&) { return At(4); }, "unknown ELF class"},
        TDamage{"byte order", [](TBytes& b, const TElfImage&) { b[5] = 2; },
                [](const TElfImage&) { return At(5); }, "big-endian"},
        TDamage{"cut in the header", [](TBytes& b, const TElfImage&) { b.resize(50); },
                [](const TElfImage&) { return At(48); }, "truncated ELF header"},
        TDamage{"no section headers", [](TBytes& b, const TElfImage&) { PutU64(b, 40, 0); },
                [](const TElfImage&) { return At(60); }, "no section headers"},
        TDamage{"section headers beyond the end",
                [](TBytes& b, const TElfImage&) { PutU64(b, 40, 1ull << 40); },
                [](const TElfImage&) { return At(40); }, "beyond the end of the file"},
        TDamage{"section header size too small", [](TBytes& b, const TElfImage&) { b[58] = 20; },
                [](const TElfImage&) { return At(58); }, "size 20 is too small"},
        TDamage{"section count beyond the file",
                [](TBytes& b, const TElfImage&) { b[60] = b[61] = 0xFF; },
                [](const TElfImage&) { return At(60); }, "count 65535 does not fit"},
        TDamage{"name table index",
                [](TBytes& b, const TElfImage&) {
                    b[62] = 1; // the resource section, not a string table
                },
                [](const TElfImage&) { return At(62); }, "not a string table"},
        TDamage{
            "section beyond the end",
            [](TBytes& b, const TElfImage& i) { PutU64(b, i.HeaderOffsets[0] + 24, 1ull << 62); },
            [](const TElfImage& i) { return i.HeaderOffsets[0]; }, "beyond the end"},
        TDamage{"section size overflowing",
                [](TBytes& b, const TElfImage& i) { PutU64(b, i.HeaderOffsets[0] + 32, ~0ull); },
                [](const TElfImage& i) { return i.HeaderOffsets[0]; }, "beyond the end"},
        TDamage{"name outside the name table",
                [](TBytes& b, const TElfImage& i) { b[i.HeaderOffsets[0]] = 0xF0; },
                [](const TElfImage& i) { return i.HeaderOffsets[0]; }, "outside its string table"},
        TDamage{"name table cut before a zero",
                [](TBytes& b, const TElfImage& i) {
                    // The name table is not among the given sections, so HeaderOffsets has no
                    // entry for it. Its header is found by index, at 64 bytes a header.
                    const std::uint64_t names = i.SectionHeaders + 64 * i.NameTable;
                    // One byte less drops the final zero. The four data bytes are padded to 8, and
                    // the table holds a zero and ".resources" with its own zero before
                    // ".shstrtab". The unfinished name therefore starts at 8 + 12 from the data.
                    b[names + 32] -= 1; // its own name ".shstrtab" comes last
                },
                [](const TElfImage& i) { return i.DataOffsets[0] + 8 + 12; },
                "no terminating zero"}),
    [](const testing::TestParamInfo<TDamage>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "byte order" becomes
        // "byte_order". Names must also stay distinct after this change.
        std::string name;
        for (const char* c = info.param.What; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
