// SPDX-License-Identifier: MIT
#pragma once
// Small ELF files made in memory, for tests that need module files with given sections (a
// language resource module, a damaged file) without a compiler at hand.
#include "platform/packages/ByteReader.h"
#include "platform/packages/ElfFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct TFixtureSection {
    std::string Name;
    std::uint32_t Type = SHT_PROGBITS_;
    TBytes Data;
    std::uint32_t Link = 0;
    std::uint64_t EntrySize = 0;
};

struct TElfImage {
    TBytes Bytes;
    std::vector<std::uint64_t> DataOffsets;   // of each given section, in order
    std::vector<std::uint64_t> HeaderOffsets; // of each given section's header, in order
    std::uint64_t SectionHeaders = 0;
    std::uint16_t NameTable = 0; // index of the section name table
};

// A little-endian ELF64 shared object: header, section data, name table, section headers.
// Section indices: 0 is the null section, the given ones follow from 1.
inline TElfImage MakeElf(const std::vector<TFixtureSection>& sections) {
    TElfImage image;
    TByteWriter w;
    w.Out.resize(64);
    TBytes names{0};
    std::vector<std::uint32_t> nameOffsets;
    for (const auto& s : sections) {
        w.Align(8);
        image.DataOffsets.push_back(w.Out.size());
        w.Bytes(s.Data);
        nameOffsets.push_back(static_cast<std::uint32_t>(names.size()));
        names.insert(names.end(), s.Name.begin(), s.Name.end());
        names.push_back(0);
    }
    const std::uint32_t shstrtabName = static_cast<std::uint32_t>(names.size());
    for (char c : std::string(".shstrtab"))
        names.push_back(static_cast<std::uint8_t>(c));
    names.push_back(0);
    w.Align(8);
    const std::uint64_t namesOffset = w.Out.size();
    w.Bytes(names);
    w.Align(8);
    image.SectionHeaders = w.Out.size();
    auto header = [&](std::uint32_t name, std::uint32_t type, std::uint64_t offset,
                      std::uint64_t size, std::uint32_t link, std::uint64_t entsize) {
        w.U32(name);
        w.U32(type);
        for (std::uint64_t v : {std::uint64_t{0}, std::uint64_t{0}, offset, size}) {
            w.U32(static_cast<std::uint32_t>(v));
            w.U32(static_cast<std::uint32_t>(v >> 32));
        }
        w.U32(link);
        w.U32(0);
        for (std::uint64_t v : {std::uint64_t{1}, entsize}) {
            w.U32(static_cast<std::uint32_t>(v));
            w.U32(static_cast<std::uint32_t>(v >> 32));
        }
    };
    header(0, 0, 0, 0, 0, 0);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        image.HeaderOffsets.push_back(w.Out.size());
        header(nameOffsets[i], sections[i].Type, image.DataOffsets[i], sections[i].Data.size(),
               sections[i].Link, sections[i].EntrySize);
    }
    header(shstrtabName, SHT_STRTAB_, namesOffset, names.size(), 0, 0);
    image.NameTable = static_cast<std::uint16_t>(sections.size() + 1);

    TByteWriter h;
    for (int b : {0x7F, int{'E'}, int{'L'}, int{'F'}, 2, 1, 1, 0})
        h.U8(static_cast<std::uint8_t>(b));
    h.U32(0);
    h.U32(0);
    h.U16(3);  // shared object
    h.U16(62); // x86-64
    h.U32(1);
    for (std::uint64_t v : {std::uint64_t{0}, std::uint64_t{0}, image.SectionHeaders}) {
        h.U32(static_cast<std::uint32_t>(v));
        h.U32(static_cast<std::uint32_t>(v >> 32));
    }
    h.U32(0);
    h.U16(64);
    h.U16(56);
    h.U16(0);
    h.U16(64);
    h.U16(static_cast<std::uint16_t>(sections.size() + 2));
    h.U16(image.NameTable);
    std::copy(h.Out.begin(), h.Out.end(), w.Out.begin());
    image.Bytes = std::move(w.Out);
    return image;
}

inline void WriteFile(const std::string& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
