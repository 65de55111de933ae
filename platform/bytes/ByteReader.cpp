// SPDX-License-Identifier: MIT
#include "platform/bytes/ByteReader.h"

#include <exception>
#include <utility>

// Reads little-endian numbers and byte runs, each checked by Need before a byte is touched. The
// sequential reads use the same code as the positioned ones and move FPos only afterwards, so a
// read that raises leaves the position where it was. FPos never passes the end, which Remaining
// relies on for its subtraction.
TLittleEndianReader::TLittleEndianReader(std::span<const std::uint8_t> bytes,
                                         std::uint64_t fileOffset, TRaise raise,
                                         TTruncation truncation)
    : FBytes(bytes), FBase(fileOffset), FRaise(std::move(raise)),
      FTruncation(std::move(truncation)) {}

void TLittleEndianReader::Seek(std::size_t pos, const char* what) {
    if (pos > FBytes.size()) Fail(std::string(what) + " lies beyond the end");
    FPos = pos;
}

void TLittleEndianReader::Align(std::size_t n) {
    // With n = 4 and FPos = 6 the pad is (4 - 2) % 4 = 2; the outer remainder turns 4 into 0 when
    // FPos is already aligned. n must not be 0.
    const std::size_t pad = (n - FPos % n) % n;
    FPos = pad <= Remaining() ? FPos + pad : FBytes.size();
}

std::span<const std::uint8_t> TLittleEndianReader::Bytes(std::size_t n, const char* what) {
    const auto bytes = BytesAt(FPos, n, what);
    FPos += n;
    return bytes;
}

void TLittleEndianReader::Need(std::size_t pos, std::size_t n, const char* what) const {
    // Compares n with what is left instead of adding pos + n, which could wrap around for a huge
    // n.
    if (pos > FBytes.size() || n > FBytes.size() - pos) Truncated(pos, what);
}

std::uint8_t TLittleEndianReader::U8At(std::size_t pos, const char* what) const {
    return static_cast<std::uint8_t>(ValueAt(pos, 1, what));
}

std::uint16_t TLittleEndianReader::U16At(std::size_t pos, const char* what) const {
    return static_cast<std::uint16_t>(ValueAt(pos, 2, what));
}

std::uint32_t TLittleEndianReader::U32At(std::size_t pos, const char* what) const {
    return static_cast<std::uint32_t>(ValueAt(pos, 4, what));
}

std::span<const std::uint8_t> TLittleEndianReader::BytesAt(std::size_t pos, std::size_t n,
                                                           const char* what) const {
    Need(pos, n, what);
    return FBytes.subspan(pos, n);
}

void TLittleEndianReader::FailAt(std::size_t pos, const std::string& reason) const {
    FRaise(FBase + pos, reason);
    std::terminate(); // a raise function that returns breaks the reader's contract
}

std::uint64_t TLittleEndianReader::ValueAt(std::size_t pos, std::size_t n, const char* what) const {
    Need(pos, n, what);
    std::uint64_t v = 0;
    // The first byte is the lowest: 34 12 gives 0x34 | 0x12 << 8 = 0x1234. More than 8 bytes would
    // shift past the width of v.
    for (std::size_t i = 0; i < n; ++i)
        v |= static_cast<std::uint64_t>(FBytes[pos + i]) << (8 * i);
    return v;
}

std::uint64_t TLittleEndianReader::Take(std::size_t n, const char* what) {
    const std::uint64_t v = ValueAt(FPos, n, what);
    FPos += n;
    return v;
}

void TLittleEndianReader::Truncated(std::size_t pos, const char* what) const {
    FailAt(FTruncation.AtEnd ? FBytes.size() : pos, FTruncation.Prefix + what);
}
