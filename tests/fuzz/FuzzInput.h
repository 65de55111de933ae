// SPDX-License-Identifier: MIT
#pragma once
// Reads decisions out of a fuzz input, one byte at a time; an exhausted input reads as zeros, so
// every prefix of an input is itself a complete program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    bool Done() const { return FPos >= FSize; }
    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    // A value in [lo, hi], hi - lo below 256.
    int Int(int lo, int hi) { return lo + Byte() % (hi - lo + 1); }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// A broken invariant: say which, and abort so that libFuzzer keeps the input.
[[noreturn]] inline void FuzzFailure(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) FuzzFailure(__FILE__, __LINE__, #condition);                             \
    } while (0)
