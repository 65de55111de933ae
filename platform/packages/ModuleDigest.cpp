// SPDX-License-Identifier: MIT
#include "platform/packages/ModuleDigest.h"

#include "platform/packages/ElfFile.h"

#include <cstring>
#include <nettle/sha2.h>

namespace {

// The note: name size, digest size, type, the owner's name padded to 8 bytes, the digest.
constexpr std::uint64_t kNoteHeaderSize = 12;
constexpr std::uint64_t kOwnerSize = 8;
// 12 + 8 + 32 = 52 bytes, the one section size that ReadModuleDigest accepts.
constexpr std::uint64_t kNoteSize = kNoteHeaderSize + kOwnerSize + std::tuple_size_v<TDigest>;

// Hashes in three pieces, with zeros standing in for the stored digest, so the file need not be
// copied or changed. The caller must make sure that digestOffset + 32 does not pass the end of
// bytes, as neither span call checks it.
TDigest Sha256Without(std::span<const std::uint8_t> bytes, std::uint64_t digestOffset) {
    static constexpr std::uint8_t kZeros[std::tuple_size_v<TDigest>] = {};
    sha256_ctx context;
    sha256_init(&context);
    const auto before = bytes.first(digestOffset);
    const auto after = bytes.subspan(digestOffset + sizeof kZeros);
    sha256_update(&context, before.size(), before.data());
    sha256_update(&context, sizeof kZeros, kZeros);
    sha256_update(&context, after.size(), after.data());
    TDigest digest;
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

} // namespace

// A missing section is no error here: the result has Present false, and the two callers below each
// raise their own error for it.
TModuleDigest ReadModuleDigest(std::span<const std::uint8_t> bytes, const std::string& file) {
    const TElfFile elf(bytes, file);
    TModuleDigest d;
    const TElfSection* section = elf.FindSection(kDigestSectionName);
    if (!section) return d;
    // The exact size makes certain that the fixed reads below use up the note, with nothing left
    // over.
    if (section->Type != SHT_NOTE_ || section->Size != kNoteSize)
        throw EModuleError(file, section->HeaderOffset, "digest note has a wrong layout");
    TByteReader r(elf.Data(*section), file, section->Offset);
    const std::uint32_t ownerSize = r.U32("digest note");
    const std::uint32_t digestSize = r.U32("digest note");
    const std::uint32_t type = r.U32("digest note");
    const auto owner = r.Bytes(kOwnerSize, "digest note");
    // The owner size counts the terminating zero: 4 letters + 1 = 5. It is compared first, so
    // memcmp gets a length known to fit in the 8 owner bytes.
    if (ownerSize != std::strlen(kDigestNoteOwner) + 1 || digestSize != d.Stored.size() ||
        type != kDigestNoteType || std::memcmp(owner.data(), kDigestNoteOwner, ownerSize) != 0)
        r.FailAt(0, "digest note is not a SHA-256 note of this platform");
    d.Present = true;
    // Taken before the digest is read, while the reader stands behind the 12 header and 8 owner
    // bytes: a section at 1000 gives 1020.
    d.Offset = section->Offset + r.Pos();
    const auto stored = r.Bytes(d.Stored.size(), "digest note");
    std::copy(stored.begin(), stored.end(), d.Stored.begin());
    d.Computed = Sha256Without(bytes, d.Offset);
    return d;
}

void VerifyModuleDigest(std::span<const std::uint8_t> bytes, const std::string& file) {
    const TModuleDigest d = ReadModuleDigest(bytes, file);
    if (!d.Present)
        throw EModuleDigestError(file, 0, "no digest", file + " has no digest to check it by");
    // Present is settled by now, so a false Holds can mean only that the two digests differ.
    if (!d.Holds())
        throw EModuleDigestError(file, d.Offset, "digest mismatch",
                                 file + " is damaged: digest mismatch");
}

// Changes the bytes in memory; writing them out is left to the caller. Sealing twice gives the
// same result, because the stored digest does not enter the computed one.
void SealModule(std::span<std::uint8_t> bytes, const std::string& file) {
    const TModuleDigest d = ReadModuleDigest(bytes, file);
    if (!d.Present) throw EModuleError(file, 0, "module has no digest note");
    std::copy(d.Computed.begin(), d.Computed.end(), bytes.begin() + static_cast<long>(d.Offset));
}

std::string DigestText(const TDigest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : digest) {
        // The high half comes first and leading zeros stay: 0x0a becomes "0a".
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}
