// SPDX-License-Identifier: MIT
#pragma once
// The version resource: a VS_VERSIONINFO block holding the fixed file information, string tables
// keyed by language and code page, and the list of translations. Every block is
//   u16 Length, u16 ValueLength, u16 Type (1 text, 0 binary), key as UTF-16 with a zero,
//   padding to four bytes, the value, padding to four bytes, the child blocks (each aligned).
// Text values are written with their terminating zero and ValueLength counts it, in characters.
#include "platform/packages/ResourceFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

struct TVersionStringTable {
    std::string Key; // language and code page as eight hex digits, "042104E4"
    std::vector<std::pair<std::string, std::string>> Strings;
};

struct TVersionInfo {
    std::array<std::uint16_t, 4> FileVersion{};
    std::array<std::uint16_t, 4> ProductVersion{};
    std::uint32_t StructVersion = 0x00010000;
    std::uint32_t FlagsMask = 0;
    std::uint32_t Flags = 0;
    std::uint32_t OS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint32_t FileDateMS = 0;
    std::uint32_t FileDateLS = 0;
    std::vector<TVersionStringTable> StringTables;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Translations; // language, code page
};

TBytes EncodeVersionInfo(const TVersionInfo& info);
TVersionInfo DecodeVersionInfo(std::span<const std::uint8_t> bytes, const std::string& file,
                               std::uint64_t fileOffset);

// "1.0.0.0"
std::string VersionString(const std::array<std::uint16_t, 4>& v);
