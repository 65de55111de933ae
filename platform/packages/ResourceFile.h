// SPDX-License-Identifier: MIT
#pragma once
// Resources in the 32-bit Windows RES layout, the form in which a module carries them. The file
// starts with an empty entry that marks the layout; each entry is a header (DataSize, HeaderSize,
// Type, Name, DataVersion, MemoryFlags, LanguageId, Version, Characteristics) followed by its data,
// both padded to four bytes. Type and Name are an ordinal (0xFFFF then the number) or a UTF-16
// string with a terminating zero.
#include "platform/packages/ByteReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint16_t RT_BITMAP = 2;
inline constexpr std::uint16_t RT_ICON = 3;
inline constexpr std::uint16_t RT_RCDATA = 10;
inline constexpr std::uint16_t RT_GROUP_ICON = 14;
inline constexpr std::uint16_t RT_VERSION = 16;

inline constexpr std::uint16_t LANG_NEUTRAL = 0;

// Moveable and pure: what a resource compiler gives a resource that nothing marks otherwise.
inline constexpr std::uint16_t kDefaultMemoryFlags = 0x0030;

struct TResourceId {
    std::optional<std::uint16_t> Ordinal;
    std::u16string Name; // when not an ordinal; stored as given, compared without case

    static TResourceId Of(std::uint16_t ordinal) { return {ordinal, {}}; }
    static TResourceId Of(std::string_view name);

    bool IsOrdinal() const { return Ordinal.has_value(); }
    // "#16" for an ordinal, the name otherwise.
    std::string ToString() const;
    friend bool operator==(const TResourceId& a, const TResourceId& b);
};

struct TResourceEntry {
    TResourceId Type;
    TResourceId Name;
    std::uint32_t DataVersion = 0;
    std::uint16_t MemoryFlags = kDefaultMemoryFlags;
    std::uint16_t LanguageId = LANG_NEUTRAL;
    std::uint32_t Version = 0;
    std::uint32_t Characteristics = 0;
    TBytes Data;
    std::uint64_t DataOffset = 0; // where the data lies in the file it was read from
};

TBytes WriteResourceFile(const std::vector<TResourceEntry>& entries);
// Raises EModuleError for anything that does not follow the layout. fileOffset is where the
// bytes lie within file, so that errors name offsets in the file.
std::vector<TResourceEntry> ReadResourceFile(std::span<const std::uint8_t> bytes,
                                             const std::string& file, std::uint64_t fileOffset);

// The first entry of the given type and name, in any language; null when there is none.
const TResourceEntry* FindResource(const std::vector<TResourceEntry>& entries,
                                   const TResourceId& type, const TResourceId& name);

// Name of a predefined resource type ("RCDATA", "BITMAP", ...) or the id itself.
std::string ResourceTypeName(const TResourceId& type);

// Each byte of s that starts no UTF-8 character (see DecodeUtf8Char) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
