// SPDX-License-Identifier: MIT
#pragma once
// Reading an ELF file's section headers, dynamic symbols and needed libraries from its bytes,
// without loading it. Every count, offset and size in the file is checked against the file before
// it is used: a damaged or hostile file gives EModuleError, never a read outside the bytes.
// Both ELF classes are read; only little-endian files, the byte order of the platform's hosts.
#include "platform/packages/ByteReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint32_t SHT_PROGBITS_ = 1;
inline constexpr std::uint32_t SHT_STRTAB_ = 3;
inline constexpr std::uint32_t SHT_DYNAMIC_ = 6;
inline constexpr std::uint32_t SHT_NOTE_ = 7;
inline constexpr std::uint32_t SHT_NOBITS_ = 8;
inline constexpr std::uint32_t SHT_DYNSYM_ = 11;

struct TElfSection {
    std::string Name;
    std::uint32_t Type = 0;
    std::uint64_t Flags = 0;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::uint32_t Link = 0;
    std::uint64_t EntrySize = 0;
    std::uint64_t HeaderOffset = 0; // where its section header lies, for error messages
};

struct TElfSymbol {
    std::string Name;
    std::uint8_t Binding = 0;    // STB_*
    std::uint8_t Kind = 0;       // STT_*
    std::uint8_t Visibility = 0; // STV_*
    std::uint16_t Section = 0;   // 0: undefined, an import
};

class TElfFile {
public:
    // Keeps a view of bytes, which must outlive the object.
    TElfFile(std::span<const std::uint8_t> bytes, std::string file);

    bool Is64() const { return F64; }
    std::uint16_t Type() const { return FType; } // ET_DYN (3) for a shared object
    const std::vector<TElfSection>& Sections() const { return FSections; }
    const TElfSection* FindSection(std::string_view name) const;
    std::span<const std::uint8_t> Data(const TElfSection& section) const;

    // Symbols the file defines and offers to others: global or weak, default or protected.
    std::vector<TElfSymbol> ExportedSymbols() const;
    // DT_NEEDED entries in order, and DT_SONAME (empty when there is none).
    std::vector<std::string> NeededLibraries() const;
    std::string SoName() const;
    // The directories of DT_RUNPATH and DT_RPATH, as written ($ORIGIN not expanded).
    std::vector<std::string> SearchPaths() const;

private:
    struct TDynamicEntry {
        std::uint64_t Tag, Value;
    };
    std::vector<TDynamicEntry> Dynamic(const TElfSection** strings) const;
    std::string StringAt(const TElfSection& table, std::uint64_t offset, std::uint64_t from) const;

    std::span<const std::uint8_t> FBytes;
    std::string FFile;
    bool F64 = true;
    std::uint16_t FType = 0;
    std::vector<TElfSection> FSections;
};
