// SPDX-License-Identifier: MIT
#pragma once
// The stores with which a device context fills a run of pixels: FillPixels through the caches,
// StreamPixels past them for fills larger than the caches hold (EndStreaming after the last).
// A benchmark that measures the least a fill can cost makes the same stores.
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// For the functions that run the fill loops: the AVX2 clones' 32-byte stores fill twice as much
// per cycle as the baseline's 16-byte ones while the surface is in the cache.
#if defined(__x86_64__)
#define ZARN_FILL_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define ZARN_FILL_CLONES
#endif

// Eight pixels, the width of one AVX2 store.
using TPixels8 = std::uint32_t __attribute__((vector_size(32)));

// Stores the eight pixels at any alignment.
inline void Store8(std::uint32_t* at, const TPixels8& pixels) {
    std::memcpy(at, &pixels, sizeof pixels);
}

// Short runs are the common case in a control's regions. Up to 64 pixels, stores from both ends
// that meet or overlap in the middle: which of them run depends on the count alone, which the
// neighbouring rows of a shape share, not on where the run starts. Longer runs take aligned
// stores between one at each end. Every store takes its pixels from the one vector, so that a
// loop of fills keeps no other copy of the pixel in a register.
[[gnu::always_inline]] inline void FillPixels(std::uint32_t* first, std::size_t count,
                                              const TPixels8& pixels) {
    std::uint32_t* const last = first + count;
    if (count >= 8) {
        Store8(first, pixels);
        if (count <= 64) {
            Store8(last - 8, pixels);
            if (count > 16) {
                Store8(first + 8, pixels);
                Store8(last - 16, pixels);
                if (count > 32) {
                    Store8(first + 16, pixels);
                    Store8(first + 24, pixels);
                    Store8(last - 24, pixels);
                    Store8(last - 32, pixels);
                }
            }
            return;
        }
        auto* p = reinterpret_cast<std::uint32_t*>(
            (reinterpret_cast<std::uintptr_t>(first) + sizeof pixels) & ~(sizeof pixels - 1));
        for (; p + 8 <= last; p += 8)
            Store8(p, pixels);
        Store8(last - 8, pixels);
    } else if (count >= 4) {
        std::memcpy(first, &pixels, 16);
        std::memcpy(last - 4, &pixels, 16);
    } else if (count >= 2) {
        std::memcpy(first, &pixels, 8);
        std::memcpy(last - 2, &pixels, 8);
    } else if (count) {
        std::memcpy(first, &pixels, 4);
    }
}

// Fills count pixels from first with the one pixel value.
inline void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t pixel) {
    FillPixels(first, count, TPixels8{} + pixel);
}

// Past the caches: the whole cache lines of a run take non-temporal stores, which skip the
// caches and need not read a line before writing it, so a run costs the same wherever it starts
// in its row. The partial lines at either end take ordinary stores, which must read their line
// from memory: it is fetched first and written last, so that the wait overlaps the stream
// instead of holding up the stores behind it.
[[gnu::always_inline]] inline void StreamPixels(std::uint32_t* first, std::size_t count,
                                                std::uint32_t pixel) {
#if defined(__SSE2__)
    constexpr std::uintptr_t kLine = 64;
    std::uint32_t* const last = first + count;
    auto* const begin = reinterpret_cast<std::uint32_t*>(
        (reinterpret_cast<std::uintptr_t>(first) + kLine - 1) & ~(kLine - 1));
    auto* const end =
        reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uintptr_t>(last) & ~(kLine - 1));
    if (begin < end) {
        if (begin != first) __builtin_prefetch(first, 1);
        if (end != last) __builtin_prefetch(end, 1);
        const __m128i pixels = _mm_set1_epi32(static_cast<int>(pixel));
        for (std::uint32_t* p = begin; p != end; p += kLine / sizeof(std::uint32_t)) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(p), pixels);
            _mm_stream_si128(reinterpret_cast<__m128i*>(p + 4), pixels);
            _mm_stream_si128(reinterpret_cast<__m128i*>(p + 8), pixels);
            _mm_stream_si128(reinterpret_cast<__m128i*>(p + 12), pixels);
        }
        FillPixels(first, static_cast<std::size_t>(begin - first), pixel);
        FillPixels(end, static_cast<std::size_t>(last - end), pixel);
        return;
    }
#endif
    FillPixels(first, count, pixel);
}

// Makes the non-temporal stores before it visible before any later store.
inline void EndStreaming() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}
