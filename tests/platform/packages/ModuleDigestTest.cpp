// SPDX-License-Identifier: MIT
#include "platform/packages/ModuleDigest.h"

#include "tests/platform/packages/ElfFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds ELF modules that carry a digest note and checks how the digest is written, read and
// verified. Note makes the bytes of the note and Module places it between code and data. A module
// starts with a digest of zeros, SealModule writes the real one into the same bytes, and
// VerifyModuleDigest then compares it with a newly computed one. The remaining tests change bytes,
// leave the note out or distort its fields, and expect an error that tells these cases apart.
TBytes Note(std::uint32_t ownerSize = 5, std::uint32_t digestSize = 32, std::uint32_t type = 1,
            const char* owner = "Zarn") {
    TByteWriter w;
    w.U32(ownerSize);
    w.U32(digestSize);
    w.U32(type);
    // The owner field is 8 bytes long whatever ownerSize says. Four characters are read, so an
    // owner needs at least three and its terminating zero, as "GNU" has.
    for (int i = 0; i < 8; ++i)
        w.U8(static_cast<std::uint8_t>(i < 4 ? owner[i] : 0));
    for (std::uint32_t i = 0; i < digestSize; ++i)
        w.U8(0);
    return w.Out;
}

// Sections before and after the note let the tests cover bytes on both sides of the digest. The
// note is the second given section, so its data is at DataOffsets[1].
TElfImage Module(const TBytes& note, std::uint32_t type = SHT_NOTE_) {
    return MakeElf({{".text", SHT_PROGBITS_, {0x55, 0x48, 0x89, 0xE5, 0xC3}},
                    {kDigestSectionName, type, note},
                    {".data", SHT_PROGBITS_, {1, 2, 3, 4, 5, 6, 7, 8}}});
}

TEST(ModuleDigest, ASealedModuleHoldsItsDigest) {
    const TElfImage image = Module(Note());
    TBytes bytes = image.Bytes;
    const TModuleDigest fresh = ReadModuleDigest(bytes, "m");
    EXPECT_TRUE(fresh.Present);
    EXPECT_FALSE(fresh.Holds()); // as linked: zeros
    // The digest follows three 4-byte numbers and the 8-byte owner field: 12 + 8 = 20.
    EXPECT_EQ(fresh.Offset, image.DataOffsets[1] + 20);

    SealModule(bytes, "m");
    const TModuleDigest sealed = ReadModuleDigest(bytes, "m");
    EXPECT_TRUE(sealed.Holds());
    EXPECT_EQ(sealed.Computed, fresh.Computed); // the digest's own bytes count as zeros
    EXPECT_TRUE(std::equal(sealed.Stored.begin(), sealed.Stored.end(),
                           bytes.begin() + static_cast<long>(sealed.Offset)));
    EXPECT_NO_THROW(VerifyModuleDigest(bytes, "m"));
    // Two hexadecimal digits for each of the 32 bytes.
    EXPECT_EQ(DigestText(sealed.Stored).size(), 64u);
    // The bytes not given are zero. The text is in lower case and keeps leading zeros, so 0x01
    // becomes "01".
    EXPECT_EQ(DigestText(TDigest{0x01, 0xAB}).substr(0, 6), "01ab00");
}

// Every position of the file, the digest and the section headers included.
TEST(ModuleDigest, AnyChangedByteIsDamage) {
    TBytes good = Module(Note()).Bytes;
    SealModule(good, "m");
    for (std::size_t i = 0; i < good.size(); ++i) {
        TBytes bytes = good;
        // Flipping a bit changes the byte whatever its value was, which storing a constant would
        // not guarantee.
        bytes[i] ^= 0x20;
        try {
            // Damage to a header may be refused while the file is parsed, before the digests are
            // compared. Any EModuleError therefore counts as a refusal here.
            VerifyModuleDigest(bytes, "m");
            ADD_FAILURE() << "byte " << i << " changed and accepted";
        } catch (const EModuleError&) {
        }
    }
    // Read before the change below, to know the position that the error must report.
    const TModuleDigest d = ReadModuleDigest(good, "m");
    good[12] ^= 1; // padding of the ELF identification, which no reader looks at
    try {
        VerifyModuleDigest(good, "m");
        ADD_FAILURE() << "accepted";
    } catch (const EModuleDigestError& e) {
        EXPECT_STREQ(e.what(), "m is damaged: digest mismatch");
        EXPECT_EQ(e.Position(), d.Offset);
        EXPECT_EQ(e.Reason(), "digest mismatch");
    }
}

TEST(ModuleDigest, AModuleWithoutADigestIsRefused) {
    TBytes bytes = MakeElf({{".text", SHT_PROGBITS_, {0xC3}}}).Bytes;
    // Reading a module without a note is no error and only leaves Present false. Verifying and
    // sealing are what refuse it.
    EXPECT_FALSE(ReadModuleDigest(bytes, "m").Present);
    try {
        VerifyModuleDigest(bytes, "m");
        ADD_FAILURE() << "accepted";
    } catch (const EModuleDigestError& e) {
        EXPECT_STREQ(e.what(), "m has no digest to check it by");
    }
    try {
        // Sealing fills in an existing note and does not add one, so without a note it has nowhere
        // to write.
        SealModule(bytes, "m");
        ADD_FAILURE() << "sealed";
    } catch (const EModuleError& e) {
        EXPECT_EQ(e.Reason(), "module has no digest note");
    }
}

TEST(ModuleDigest, MalformedNotesAreDamage) {
    // A good note is 12 + 8 + 32 = 52 bytes long. The wrong section type and the 20-byte digest,
    // which makes 40, fail the layout check. The last three keep the length at 52 and differ only
    // in owner, type or owner size, so they get the other message.
    const struct {
        const char* What;
        TElfImage Image;
        const char* Reason;
    } cases[] = {
        {"not a note", Module(Note(), SHT_PROGBITS_), "digest note has a wrong layout"},
        {"short digest", Module(Note(5, 20)), "digest note has a wrong layout"},
        {"other owner", Module(Note(4, 32, 1, "GNU")),
         "digest note is not a SHA-256 note of this platform"},
        {"other type", Module(Note(5, 32, 2)),
         "digest note is not a SHA-256 note of this platform"},
        {"owner size", Module(Note(6)), "digest note is not a SHA-256 note of this platform"},
    };
    for (const auto& c : cases) {
        try {
            ReadModuleDigest(c.Image.Bytes, "m");
            ADD_FAILURE() << c.What << ": accepted";
        } catch (const EModuleError& e) {
            EXPECT_EQ(e.Reason(), c.Reason) << c.What;
        }
    }
}

} // namespace
