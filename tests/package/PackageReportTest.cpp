// SPDX-License-Identifier: MIT
// What `zarnbutton package info` reads from a module, and how it fails on damaged ones.
#include "platform/packages/PackageReport.h"

#include "platform/packages/ElfFile.h"
#include "platform/packages/ModuleDigest.h"
#include "tests/package/PackageFiles.h"
#include "tests/platform/packages/ElfFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Each expected line is looked for separately, so neither the order of the lines nor text beyond
// them is checked. A miss prints the wanted line and the whole report.
TEST(PackageReport, TellsWhatTheNewerBuildCarries) {
    const std::string text = DescribePackageFile(Built(kNewer.Package));
    for (const char* line : {
             "description  \"Zarn Button - Integrated 5-directional button\"\n",
             "flags        0x4C000001: package module, newer generation, never build, neither "
             "design-only nor run-only\n",
             "requires     vcl50\n",
             "contains     ZarnButton   0x03 main unit, package unit\n",
             "             KvZarnButton 0x00 none\n",
             "             SysInit      0x00 none\n",
             "options      160 bytes\n",
             "  settings   30 01 00 00 00 00 00 01 01 00 01 00 00 00 01 01 01 00 00 00 00 00 01 "
             "00 01 00 01 00\n",
             "  numbers    16384 1048576 4194304\n",
             "version      file 1.0.0.0, product 1.0.0.0, flags 0x0 of mask 0x3F, os 0x4, type "
             "1, subtype 0 (language 0x0421)\n",
             "             042104E4 ProductVersion    \"1.0.0.0\"\n",
             "             translation 0x0421 1252\n",
             "bitmap       TKVZARNBUTTON 24 x 24, 4 bits per pixel, 16 colours (language 0x0421)\n",
             "icon         MAINICON 32 x 32, 4 bits per pixel (image #1, language 0x0421)\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

// The padding byte comes from the older description, which has 44 characters where the newer one
// has 45. Both options resources are 160 bytes long, so the older one has a byte left over.
TEST(PackageReport, TellsWhatTheOlderBuildCarries) {
    const std::string text = DescribePackageFile(Built(kOlder.Package));
    for (const char* line : {
             "description  \"ZarnButton - integrated 5-directional button\"\n",
             "flags        0x40000000: package module, older generation, neither design-only "
             "nor run-only\n",
             "requires     vcl30\n",
             "  numbers    0 0 4194304\n",
             "  padding    1 bytes\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    // The older build carries no icon, so the label that starts an icon line must not turn up
    // anywhere in its report.
    EXPECT_EQ(text.find("icon "), std::string::npos);
}

// Every module the build makes is sealed: SHA-256 of the file with the digest's own bytes as
// zeros, as sha256sum computes it.
TEST(PackageReport, TellsThatTheDigestOfEachBuiltModuleHolds) {
    const TTempFolder dir("zarn-package");
    for (const char* file : {kNewer.Package, kNewer.Runtime, kOlder.Package, kOlder.Runtime}) {
        SCOPED_TRACE(file);
        TBytes bytes = ReadFileBytes(Built(file));
        const TModuleDigest digest = ReadModuleDigest(bytes, file);
        ASSERT_TRUE(digest.Holds());
        // The leading newline in the wanted text ties the match to the start of a line, and
        // "holds" with its newline to the end of it.
        EXPECT_NE(DescribePackageFile(Built(file))
                      .find("\ndigest       SHA-256 " + DigestText(digest.Stored) + ", holds\n"),
                  std::string::npos);

        // The digest is computed as if its own bytes were zero, so they are cleared in place.
        // Removing them would shift the rest of the file and change the sum.
        std::fill_n(bytes.begin() + static_cast<long>(digest.Offset), digest.Stored.size(), 0);
        WriteFile(dir / "zeroed", bytes);
        const std::string command = "sha256sum " + (dir / "zeroed") + " >" + (dir / "sum");
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream sum(dir / "sum");
        std::string hex;
        // sha256sum prints the hex digits, then blanks and the file name. Extraction stops at the
        // first blank, so only the digits are kept.
        sum >> hex;
        EXPECT_EQ(hex, DigestText(digest.Stored));
    }
}

TEST(PackageReport, TellsWhenTheDigestDoesNotHoldOrIsMissing) {
    TBytes bytes = ReadFileBytes(Built(kNewer.Package));
    const TModuleDigest digest = ReadModuleDigest(bytes, "m");
    // One flipped bit is enough to change the computed digest. The stored one stays as it was,
    // which is why the expected text takes Stored from the first reading and Computed from the
    // second.
    bytes[bytes.size() / 2] ^= 1;
    const TModuleDigest damaged = ReadModuleDigest(bytes, "m");
    EXPECT_NE(DescribePackage(bytes, "m")
                  .find("\ndigest       SHA-256 " + DigestText(digest.Stored) +
                        " does not hold: the file is damaged (" + DigestText(damaged.Computed) +
                        " computed)\n"),
              std::string::npos);

    // The package's resources in a module that no builder sealed.
    const TModuleResources resources = ReadModuleResources(Built(kNewer.Package));
    // The entries are encoded again into a new ELF file that has the resource section but no
    // digest. The report must say so and still come out, not fail.
    const TBytes unsealed =
        MakeElf({{kResourceSectionName, SHT_PROGBITS_, WriteResourceFile(resources.Entries)}})
            .Bytes;
    EXPECT_NE(DescribePackage(unsealed, "u").find("\ndigest       none\n"), std::string::npos);
}

// A copy of the newer build with one damage, and where the reader must say it lies.
struct TDamage {
    // Used only to label failure messages, so that a failing case can be told from the others in
    // the table.
    const char* What;
    // Damages the bytes; returns the offset the error must name.
    std::uint64_t (*Apply)(TBytes& bytes, const TModuleResources& res, const TElfFile& elf);
    // A part of the error's reason, not the full text: the test searches for it, so the reader may
    // add names and numbers around it.
    const char* Reason;
};

// Gives the file offset of a resource's data as found in the undamaged module. It holds for the
// copy too, because the damages overwrite bytes in place or cut the end and never move anything.
std::uint64_t Data(const TModuleResources& r, std::uint16_t type, const char* name) {
    return r.Require(TResourceId::Of(type), TResourceId::Of(name)).DataOffset;
}

const TDamage kDamages[] = {
    {"no resource section",
     [](TBytes& b, const TModuleResources&, const TElfFile& elf) -> std::uint64_t {
         // Bytes 62 and 63 of a 64-bit ELF header give the index of the section that holds the
         // section names. Changing the second character of the resource section's name there hides
         // the section from a search by name. No single place is at fault then, so the expected
         // offset is 0.
         const std::string name = kResourceSectionName;
         const TElfSection& table = elf.Sections()[b[62] | b[63] << 8];
         const auto names = elf.Data(table);
         const auto at = std::search(names.begin(), names.end(), name.begin(), name.end());
         b[table.Offset + static_cast<std::uint64_t>(at - names.begin()) + 1] = 'X';
         return 0;
     },
     "module has no resource section"},
    {"resource header size",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // A compiled resource file starts with an empty 32-byte record. The first real record
         // follows at 32 with its data size, and its header size comes at 36. The low byte of that
         // header size becomes 5.
         b[r.SectionOffset + 36] = 0x05;
         return r.SectionOffset + 36;
     },
     "is not a valid header size"},
    {"resource data size",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // Byte 35 is the top byte of the little-endian data size at 32. With 0x7F there the size
         // exceeds 2 billion, and the error must name the start of the field, not the changed
         // byte.
         b[r.SectionOffset + 35] = 0x7F;
         return r.SectionOffset + 32;
     },
     "bytes of data but only"},
    {"description without its zero",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // The newer description has 45 characters, which take 90 bytes in UTF-16, so its zero
         // lies at 90 and 91. Once that is overwritten, the reader runs to the end of the data at
         // 92 and reports that offset.
         const std::uint64_t at = Data(r, RT_RCDATA, "DESCRIPTION");
         b[at + 90] = 'x';
         return at + 92;
     },
     "no terminating zero character"},
    {"package information hash",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // 20 bytes precede this hash: flags 4, count of required packages 4, "vcl50" with its
         // hash and zero 7, count of units 4, and the first unit's flag byte 1.
         const std::uint64_t at = Data(r, RT_RCDATA, "PACKAGEINFO") + 20;
         b[at] ^= 0x40; // the hash of "ZarnButton"
         return at;
     },
     "contained unit name 'ZarnButton' has hash"},
    {"options string longer than its resource",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // The length byte lies at 114: 28 of settings, 12 of numbers, 2 length bytes and 72 of
         // aliases come before it. 200 characters from 115 on would pass the end at 160, and the
         // error names the start of the text.
         const std::uint64_t at = Data(r, RT_RCDATA, "PACKAGEOPTIONS") + 114;
         b[at] = 200; // the description's length
         return at + 1;
     },
     "truncated option string"},
    {"bitmap depth",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // The depth is the 16-bit field at 14 of the bitmap header, after the header size, width,
         // height and plane count (4 + 4 + 4 + 2).
         const std::uint64_t at = Data(r, RT_BITMAP, "TKVZARNBUTTON");
         b[at + 14] = 5;
         return at + 14;
     },
     "bitmap depth 5 is not valid"},
    {"icon image missing",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // The image number is at 18: a 6-byte group header, then 12 bytes of the entry. It turns
         // from 1 into 9, and the error points to the start of the group.
         const std::uint64_t at = Data(r, RT_GROUP_ICON, "MAINICON");
         b[at + 18] = 9;
         return at;
     },
     "names image #9, which is missing"},
    {"version signature",
     [](TBytes& b, const TModuleResources& r, const TElfFile&) {
         // The signature follows the block's 6-byte head and its UTF-16 key of 32 bytes, padded
         // from 38 to 40.
         const std::uint64_t at =
             r.Require(TResourceId::Of(RT_VERSION), TResourceId::Of(1)).DataOffset + 40;
         b[at] = 0;
         return at;
     },
     "wrong signature"},
    {"section headers cut off",
     [](TBytes& b, const TModuleResources&, const TElfFile&) {
         // The cut takes away the end of the section header table. The error names offset 60,
         // where a 64-bit ELF header keeps the number of sections.
         b.resize(b.size() - 100);
         return std::uint64_t{60};
     },
     "does not fit the file"},
};

TEST(PackageReport, NamesFileOffsetAndReasonForDamagedModules) {
    const TBytes good = ReadFileBytes(Built(kNewer.Package));
    // Both the ELF view and the resource list describe the undamaged bytes. The damages use them
    // to find their target, so they must not be read from the copy.
    const TElfFile elf(good, "good");
    const TModuleResources res = ReadModuleResources(good, "good");
    const TTempFolder dir("zarn-package");
    for (const TDamage& d : kDamages) {
        TBytes bytes = good;
        const std::uint64_t offset = d.Apply(bytes, res, elf);
        const std::string file = dir / "Damaged.bpl";
        WriteFile(file, bytes);
        try {
            DescribePackageFile(file);
            // Reached only if the reader threw nothing. An exception of another type is not caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << d.What << ": accepted";
        } catch (const EModuleError& e) {
            EXPECT_EQ(e.FileName(), file) << d.What;
            EXPECT_EQ(e.Position(), offset) << d.What << ": " << e.what();
            EXPECT_NE(e.Reason().find(d.Reason), std::string::npos) << d.What << ": " << e.what();
        }
    }
}

TEST(PackageReport, RefusesFilesThatAreNoModules) {
    const TTempFolder dir("zarn-package");
    WriteFile(dir / "text.bpl", TBytes{'n', 'o', 't', ' ', 'E', 'L', 'F'});
    WriteFile(dir / "bare.bpl", MakeElf({{".data", SHT_PROGBITS_, {1, 2}}}).Bytes);
    std::filesystem::create_directory(dir / "folder.bpl");
    const std::pair<std::string, const char*> cases[] = {
        {dir / "text.bpl", "not an ELF file"},
        {dir / "bare.bpl", "module has no resource section"},
        {dir / "folder.bpl", "not a regular file"},
        {dir / "missing.bpl", "cannot open"},
        {Built(kNewer.Runtime), ""}, // a runtime is a module too
    };
    for (const auto& [file, reason] : cases) {
        // A reason without characters marks a file that must be accepted. Its report is checked
        // instead, and the part that expects an error is skipped.
        if (!*reason) {
            EXPECT_NE(DescribePackageFile(file).find("requires     none"), std::string::npos);
            continue;
        }
        try {
            DescribePackageFile(file);
            ADD_FAILURE() << file << ": accepted";
        } catch (const EModuleError& e) {
            EXPECT_EQ(e.FileName(), file);
            EXPECT_NE(e.Reason().find(reason), std::string::npos) << e.what();
        }
    }
}

// Every single damaged byte of the resources gives a report or a module error, nothing else.
TEST(PackageReport, SurvivesEveryDamagedResourceByte) {
    const TBytes good = ReadFileBytes(Built(kNewer.Package));
    const TModuleResources res = ReadModuleResources(good, "good");
    const TElfFile elf(good, "good");
    const std::uint64_t size = elf.FindSection(kResourceSectionName)->Size;
    int refused = 0;
    // One copy, each byte damaged and mended in turn: copying the module per case would cost more
    // than reading it.
    TBytes bytes = good;
    for (std::uint64_t i = 0; i < size; ++i) {
        // The reference stays valid over the three flips because the vector is never resized in
        // the loop.
        std::uint8_t& byte = bytes[res.SectionOffset + i];
        // The lowest bit, the highest bit and all bits: small changes, sign or size jumps, and a
        // full inversion. XOR with a nonzero value always changes the byte.
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            byte ^= flip;
            try {
                DescribePackageResources(bytes, "fuzzed");
            } catch (const EModuleError& e) {
                ++refused;
                // The error must point into the resource section, its end excluded, whichever
                // field was hit.
                EXPECT_GE(e.Position(), res.SectionOffset) << e.what();
                EXPECT_LT(e.Position(), res.SectionOffset + size) << e.what();
            }
            // A second XOR with the same value restores the byte, for example 0x30 to 0xCF and
            // back. It stands after the try block so that it runs whether or not the reader threw.
            byte ^= flip;
        }
    }
    // Shows that every flip was undone, so no case was tested on top of the damage of an earlier
    // one.
    EXPECT_EQ(bytes, good);
    // Without this the test would also pass if the loop did nothing or the reader noticed no
    // damage at all.
    EXPECT_GT(refused, 0);
}

} // namespace
