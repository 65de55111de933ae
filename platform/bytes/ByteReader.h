// SPDX-License-Identifier: MIT
#pragma once
// Bounds-checked little-endian reading of untrusted bytes, in sequence or at given positions.
// Every read that would leave the bytes raises the error of the format being read: the reader is
// made with a function that throws it, given the offset in the file and the reason. Offsets are
// reported relative to the file, so readers of nested data pass the offset of their bytes within
// the file. A read past the end gives the reason "<prefix><what>", at the position of the read,
// or at the end of the bytes for formats that report where the data stops.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class TLittleEndianReader {
public:
    // Must throw; it is never expected to return.
    using TRaise = std::function<void(std::uint64_t fileOffset, const std::string& reason)>;
    struct TTruncation {
        std::string Prefix;
        bool AtEnd = false;
    };

    TLittleEndianReader(std::span<const std::uint8_t> bytes, std::uint64_t fileOffset, TRaise raise,
                        TTruncation truncation);

    std::size_t Pos() const { return FPos; }
    std::size_t Size() const { return FBytes.size(); }
    std::size_t Remaining() const { return FBytes.size() - FPos; }
    bool AtEnd() const { return FPos == FBytes.size(); }
    std::uint64_t FileOffset(std::size_t pos) const { return FBase + pos; }

    void Seek(std::size_t pos, const char* what);
    // Skips the padding up to the next multiple of n, which may end exactly at the end.
    void Align(std::size_t n);

    // In sequence, from the position on.
    std::uint8_t Peek(const char* what) const { return U8At(FPos, what); }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Take(1, what)); }
    std::uint16_t U16(const char* what) { return static_cast<std::uint16_t>(Take(2, what)); }
    std::uint32_t U32(const char* what) { return static_cast<std::uint32_t>(Take(4, what)); }
    std::uint64_t U64(const char* what) { return Take(8, what); }
    // An unsigned number of 1 to 8 bytes.
    std::uint64_t Unsigned(std::size_t bytes, const char* what) { return Take(bytes, what); }
    std::span<const std::uint8_t> Bytes(std::size_t n, const char* what);

    // At a position, leaving the position as it is.
    void Need(std::size_t pos, std::size_t n, const char* what) const;
    std::uint8_t U8At(std::size_t pos, const char* what) const;
    std::uint16_t U16At(std::size_t pos, const char* what) const;
    std::uint32_t U32At(std::size_t pos, const char* what) const;
    std::int32_t I32At(std::size_t pos, const char* what) const {
        return static_cast<std::int32_t>(U32At(pos, what));
    }
    std::span<const std::uint8_t> BytesAt(std::size_t pos, std::size_t n, const char* what) const;

    [[noreturn]] void Fail(const std::string& reason) const { FailAt(FPos, reason); }
    [[noreturn]] void FailAt(std::size_t pos, const std::string& reason) const;

private:
    std::uint64_t ValueAt(std::size_t pos, std::size_t n, const char* what) const;
    std::uint64_t Take(std::size_t n, const char* what);
    [[noreturn]] void Truncated(std::size_t pos, const char* what) const;

    std::span<const std::uint8_t> FBytes;
    std::uint64_t FBase;
    TRaise FRaise;
    TTruncation FTruncation;
    std::size_t FPos = 0;
};
