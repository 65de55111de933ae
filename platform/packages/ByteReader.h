#pragma once
// Bounds-checked little-endian reading of untrusted bytes. Every read that would leave the bytes
// raises EModuleError at the offset where it was tried; offsets are reported relative to the
// file, so readers of nested data pass the offset of their bytes within the file.
#include "platform/packages/PackageErrors.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

class TByteReader {
public:
    TByteReader(std::span<const std::uint8_t> bytes, std::string file, std::uint64_t fileOffset)
        : FBytes(bytes), FFile(std::move(file)), FBase(fileOffset) {}

    std::size_t Pos() const { return FPos; }
    std::size_t Size() const { return FBytes.size(); }
    std::size_t Remaining() const { return FBytes.size() - FPos; }
    bool AtEnd() const { return FPos == FBytes.size(); }
    std::uint64_t FileOffset(std::size_t pos) const { return FBase + pos; }
    const std::string& File() const { return FFile; }

    void Seek(std::size_t pos, const char* what) {
        if (pos > FBytes.size()) FailAt(FPos, std::string(what) + " lies beyond the end");
        FPos = pos;
    }
    // Skips the padding up to the next multiple of n, which may end exactly at the end.
    void Align(std::size_t n) {
        const std::size_t pad = (n - FPos % n) % n;
        FPos = pad <= Remaining() ? FPos + pad : FBytes.size();
    }

    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Take(1, what)); }
    std::uint16_t U16(const char* what) { return static_cast<std::uint16_t>(Take(2, what)); }
    std::uint32_t U32(const char* what) { return static_cast<std::uint32_t>(Take(4, what)); }
    std::uint64_t U64(const char* what) { return Take(8, what); }

    std::span<const std::uint8_t> Bytes(std::size_t n, const char* what) {
        if (n > Remaining()) Truncated(what);
        auto s = FBytes.subspan(FPos, n);
        FPos += n;
        return s;
    }

    [[noreturn]] void Fail(const std::string& reason) const { FailAt(FPos, reason); }
    [[noreturn]] void FailAt(std::size_t pos, const std::string& reason) const {
        throw EModuleError(FFile, FBase + pos, reason);
    }

private:
    std::uint64_t Take(std::size_t n, const char* what) {
        if (n > Remaining()) Truncated(what);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(FBytes[FPos + i]) << (8 * i);
        FPos += n;
        return v;
    }
    [[noreturn]] void Truncated(const char* what) const {
        FailAt(FPos, std::string("truncated ") + what);
    }

    std::span<const std::uint8_t> FBytes;
    std::string FFile;
    std::uint64_t FBase;
    std::size_t FPos = 0;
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
    void Align(std::size_t n) {
        while (Out.size() % n)
            Out.push_back(0);
    }
    void PatchU16(std::size_t at, std::uint16_t v) {
        Out[at] = static_cast<std::uint8_t>(v);
        Out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};
