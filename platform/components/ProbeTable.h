// SPDX-License-Identifier: MIT
#pragma once
// The array under the platform's small hash tables.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Entries in one array kept at most half full (open addressing, linear probing), so that a
// lookup costs about one cache line and an insertion no allocation of its own. A value-initialised
// TEntry is empty; an entry tells whether it is Used() and the Key() its home is taken from. The
// table that holds it probes from Home(key) with Next and stores with Put.
template <typename TEntry> class TProbeTable {
public:
    // The number of used entries.
    std::size_t Size() const { return FCount; }
    // The entry at i, used or empty.
    const TEntry& operator[](std::size_t i) const { return FEntries[i]; }

    // Where probing for key starts; only once room was made (Size() > 0 or after Reserve).
    // Fibonacci hashing takes the top bits of the product, where every bit of the key counts.
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> FShift);
    }
    // Where probing goes on after i.
    // Where probing goes on after i.
    std::size_t Next(std::size_t i) const { return (i + 1) & (FEntries.size() - 1); }

    // Room for count entries without growing.
    void Reserve(std::size_t count) {
        if (2 * count > FEntries.size()) Grow(count);
    }
    // Stores entry at i, which probing reached empty or holding the same key.
    void Put(std::size_t i, const TEntry& entry) {
        if (!FEntries[i].Used()) ++FCount;
        FEntries[i] = entry;
    }
    // Empties the used entry at hole.
    void Erase(std::size_t hole) {
        // Entries after the hole that probing would no longer reach move up into it.
        for (std::size_t i = Next(hole); FEntries[i].Used(); i = Next(i)) {
            const std::size_t home = Home(FEntries[i].Key());
            const bool reachable = hole <= i ? hole < home && home <= i : hole < home || home <= i;
            if (reachable) continue;
            FEntries[hole] = FEntries[i];
            hole = i;
        }
        FEntries[hole] = {};
        --FCount;
    }
    // No entry is used any more; the room stays.
    void Clear() {
        FEntries.assign(FEntries.size(), {});
        FCount = 0;
    }

private:
    // A table at most half full with count entries.
    void Grow(std::size_t count) {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * count, 16));
        std::vector<TEntry> old(size);
        old.swap(FEntries);
        FShift = 64 - std::countr_zero(size);
        for (const TEntry& e : old) {
            if (!e.Used()) continue;
            std::size_t i = Home(e.Key());
            while (FEntries[i].Used())
                i = Next(i);
            FEntries[i] = e;
        }
    }

    std::vector<TEntry> FEntries; // empty or a power of two long
    std::size_t FCount = 0;
    int FShift = 64;
};
