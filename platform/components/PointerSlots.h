// SPDX-License-Identifier: MIT
#pragma once
// Where each entry of an indexed list sits.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// A map from a pointer to a slot number, kept in one array (open addressing, linear probing), so
// that a lookup costs about one cache line and an insertion no allocation of its own, however
// many entries there are.
template <typename T> class TPointerSlots {
public:
    // What Find gives for a pointer that has no slot.
    static constexpr std::size_t None = SIZE_MAX;

    // The number of pointers that have a slot.
    std::size_t Size() const { return FCount; }
    // Whether key has a slot.
    bool Contains(const T* key) const { return Find(key) != None; }
    // The slot of key; None when it has none.
    std::size_t Find(const T* key) const {
        if (FCount == 0) return None;
        for (std::size_t i = Home(key);; i = Next(i)) {
            if (FEntries[i].Key == key) return FEntries[i].Slot;
            if (!FEntries[i].Key) return None;
        }
    }
    // Gives key (not null) the slot, replacing the one it had.
    void Set(const T* key, std::size_t slot) {
        if (2 * (FCount + 1) > FEntries.size()) Grow(FCount + 1);
        std::size_t i = Home(key);
        while (FEntries[i].Key && FEntries[i].Key != key)
            i = Next(i);
        if (!FEntries[i].Key) ++FCount;
        FEntries[i] = {key, slot};
    }
    // The slot key had, which it has no more; None when it had none.
    std::size_t Take(const T* key) {
        if (FCount == 0) return None;
        std::size_t hole = Home(key);
        while (FEntries[hole].Key != key) {
            if (!FEntries[hole].Key) return None;
            hole = Next(hole);
        }
        const std::size_t slot = FEntries[hole].Slot;
        // Entries after the hole that probing would no longer reach move up into it.
        for (std::size_t i = Next(hole); FEntries[i].Key; i = Next(i)) {
            const std::size_t home = Home(FEntries[i].Key);
            const bool reachable = hole <= i ? hole < home && home <= i : hole < home || home <= i;
            if (reachable) continue;
            FEntries[hole] = FEntries[i];
            hole = i;
        }
        FEntries[hole] = {};
        --FCount;
        return slot;
    }
    // No pointer has a slot any more; the room stays.
    void Clear() {
        FEntries.assign(FEntries.size(), {});
        FCount = 0;
    }
    // Room for count entries without growing.
    void Reserve(std::size_t count) {
        if (2 * count > FEntries.size()) Grow(count);
    }

private:
    struct TEntry {
        const T* Key = nullptr;
        std::size_t Slot = 0;
    };

    std::size_t Next(std::size_t i) const { return (i + 1) & (FEntries.size() - 1); }
    // Fibonacci hashing: the top bits of the product spread pointers that differ in low bits.
    std::size_t Home(const T* key) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> FShift);
    }

    // A table at most half full with count entries.
    void Grow(std::size_t count) {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * count, 16));
        std::vector<TEntry> old(size);
        old.swap(FEntries);
        FShift = 64 - std::countr_zero(size);
        FCount = 0;
        for (const TEntry& e : old)
            if (e.Key) Set(e.Key, e.Slot);
    }

    std::vector<TEntry> FEntries; // empty or a power of two long
    std::size_t FCount = 0;
    int FShift = 64;
};
