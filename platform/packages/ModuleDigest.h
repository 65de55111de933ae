// SPDX-License-Identifier: MIT
#pragma once
// A module's digest: SHA-256 over the whole file, the 32 bytes that hold the digest counted as
// zeros. Native code that is damaged cannot be made safe to run, so the loader checks the digest
// before the system's dynamic loader sees the file. Every module built by this platform carries
// it as an ELF note of its own (section ".note.zarn.digest", owner "Zarn", type 1), left zero
// by the linker and filled in by the package builder (zarn_seal) right after.
#include "platform/packages/ByteReader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

inline constexpr const char* kDigestSectionName = ".note.zarn.digest";
inline constexpr const char* kDigestNoteOwner = "Zarn";
inline constexpr std::uint32_t kDigestNoteType = 1;

using TDigest = std::array<std::uint8_t, 32>;

struct TModuleDigest {
    bool Present = false;     // the file has a digest note
    std::uint64_t Offset = 0; // where the stored digest lies in the file
    TDigest Stored{};
    TDigest Computed{}; // of the file as it is
    bool Holds() const { return Present && Stored == Computed; }
};

// Raises EModuleError for a file that is no ELF file or whose digest note is malformed.
TModuleDigest ReadModuleDigest(std::span<const std::uint8_t> bytes, const std::string& file);
// Raises EModuleDigestError unless the digest holds: "FILE is damaged: digest mismatch", or
// "FILE has no digest to check it by".
void VerifyModuleDigest(std::span<const std::uint8_t> bytes, const std::string& file);
// Fills in the digest of a freshly linked module; raises EModuleError when it has no digest note.
void SealModule(std::span<std::uint8_t> bytes, const std::string& file);

// 64 lowercase hexadecimal digits.
std::string DigestText(const TDigest& digest);
