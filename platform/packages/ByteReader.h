// SPDX-License-Identifier: MIT
#pragma once
// Bounds-checked little-endian reading of module files: every read that would leave the bytes
// raises EModuleError ("truncated <what>") at the file offset where it was tried.
#include "platform/bytes/ByteReader.h"
#include "platform/packages/PackageErrors.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

class TByteReader : public TLittleEndianReader {
public:
    // The callback captures its own copy of file, because the parameter is moved into FFile after
    // the base is constructed.
    TByteReader(std::span<const std::uint8_t> bytes, std::string file, std::uint64_t fileOffset)
        : TLittleEndianReader(bytes, fileOffset,
                              [file](std::uint64_t offset, const std::string& reason) {
                                  throw EModuleError(file, offset, reason);
                              },
                              {"truncated ", false}),
          FFile(std::move(file)) {}

    const std::string& File() const { return FFile; }

private:
    std::string FFile;
};

// Little-endian appending, the writing side of the same layouts.
struct TByteWriter {
    TBytes Out;

    void U8(std::uint8_t v) { Out.push_back(v); }
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i)
            Out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Bytes(std::span<const std::uint8_t> b) { Out.insert(Out.end(), b.begin(), b.end()); }
    // n must not be 0. With 5 bytes written, Align(4) adds three zeros.
    void Align(std::size_t n) {
        while (Out.size() % n)
            Out.push_back(0);
    }
    // Both bytes must already have been written, as the indexing is unchecked.
    void PatchU16(std::size_t at, std::uint16_t v) {
        Out[at] = static_cast<std::uint8_t>(v);
        Out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};
