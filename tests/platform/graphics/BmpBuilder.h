// SPDX-License-Identifier: MIT
#pragma once
// Hand-assembled BMP files for the decoder tests, independent of the encoder under test.
#include <cstdint>
#include <initializer_list>
#include <vector>

struct TBytes {
    std::vector<std::uint8_t> Data;

    TBytes& U8(std::uint32_t v) {
        Data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    TBytes& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
    TBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TBytes& Raw(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes)
            Data.push_back(b);
        return *this;
    }
    TBytes& Raw(const std::vector<std::uint8_t>& bytes) {
        for (std::uint8_t b : bytes)
            Data.push_back(b);
        return *this;
    }
    void Set32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void Set16(std::size_t at, std::uint32_t v) {
        Data[at] = static_cast<std::uint8_t>(v);
        Data[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
};

struct TBmpParts {
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t Bits = 24;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
    std::vector<std::uint32_t> Masks;   // red, green, blue[, alpha]
    std::vector<std::uint32_t> Palette; // 0x00RRGGBB, written as B G R 0
    std::vector<std::uint8_t> Pixels;   // rows as stored, padded by the caller
};

// File header, an info header of HeaderSize bytes (40, 56, 108 or 124), masks after a 40-byte
// header or inside a larger one, palette, pixels.
inline TBytes MakeBmp(const TBmpParts& p) {
    TBytes info;
    info.U32(p.HeaderSize)
        .U32(static_cast<std::uint32_t>(p.Width))
        .U32(static_cast<std::uint32_t>(p.Height))
        .U16(1)
        .U16(p.Bits)
        .U32(p.Compression)
        .U32(static_cast<std::uint32_t>(p.Pixels.size()))
        .U32(2835)
        .U32(2835)
        .U32(p.ColorsUsed)
        .U32(0);
    TBytes afterHeader;
    if (p.HeaderSize == 40) {
        for (std::uint32_t m : p.Masks)
            afterHeader.U32(m);
    } else {
        for (std::size_t i = 0; i < 4; ++i)
            info.U32(i < p.Masks.size() ? p.Masks[i] : 0);
        while (info.Data.size() < p.HeaderSize)
            info.U8(0);
    }
    for (std::uint32_t c : p.Palette)
        afterHeader.U8(c).U8(c >> 8).U8(c >> 16).U8(0);
    const std::uint32_t offset =
        static_cast<std::uint32_t>(14 + info.Data.size() + afterHeader.Data.size());
    TBytes file;
    file.Raw({'B', 'M'})
        .U32(offset + static_cast<std::uint32_t>(p.Pixels.size()))
        .U32(0)
        .U32(offset);
    file.Raw(info.Data).Raw(afterHeader.Data).Raw(p.Pixels);
    return file;
}
