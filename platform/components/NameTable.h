// SPDX-License-Identifier: MIT
#pragma once
// The named components of an owner.
#include "platform/components/NameHash.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Items found by their Name(), equal but for ASCII case, in one array (open addressing, linear
// probing) that keeps each name's hash beside its item: no copy of a name is made, an insertion
// allocates nothing of its own, and a lookup reads an item only where the hash matches. An item
// must keep its name while it is in the table.
template <typename T> class TNameTable {
public:
    // The item of that name; nullptr when there is none.
    T* Find(std::string_view name) const {
        if (FCount == 0) return nullptr;
        const std::size_t hash = TNameHash()(name);
        for (std::size_t i = Home(hash); FEntries[i].Item; i = Next(i))
            if (FEntries[i].Hash == hash && TNameEqual()(FEntries[i].Item->Name(), name))
                return FEntries[i].Item;
        return nullptr;
    }
    // Enters the item under its name, in place of any item of the same name.
    void Add(T* item) {
        if (2 * (FCount + 1) > FEntries.size()) Grow(FCount + 1);
        const std::size_t hash = TNameHash()(item->Name());
        std::size_t i = Home(hash);
        for (; FEntries[i].Item; i = Next(i))
            if (FEntries[i].Hash == hash && TNameEqual()(FEntries[i].Item->Name(), item->Name()))
                break;
        if (!FEntries[i].Item) ++FCount;
        FEntries[i] = {item, hash};
    }
    // Takes the item out where it stands under its name; another item of that name stays.
    void Remove(const T* item) {
        if (FCount == 0) return;
        const std::size_t hash = TNameHash()(item->Name());
        std::size_t hole = Home(hash);
        while (FEntries[hole].Item != item) {
            if (!FEntries[hole].Item) return;
            hole = Next(hole);
        }
        // Entries after the hole that probing would no longer reach move up into it.
        for (std::size_t i = Next(hole); FEntries[i].Item; i = Next(i)) {
            const std::size_t home = Home(FEntries[i].Hash);
            const bool reachable = hole <= i ? hole < home && home <= i : hole < home || home <= i;
            if (reachable) continue;
            FEntries[hole] = FEntries[i];
            hole = i;
        }
        FEntries[hole] = {};
        --FCount;
    }
    // Room for count items without growing.
    void Reserve(std::size_t count) {
        if (2 * count > FEntries.size()) Grow(count);
    }

private:
    struct TEntry {
        T* Item = nullptr;
        std::size_t Hash = 0;
    };

    std::size_t Next(std::size_t i) const { return (i + 1) & (FEntries.size() - 1); }
    // Fibonacci hashing takes the top bits of the product, where every bit of the hash counts.
    std::size_t Home(std::size_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15u) >>
                                        FShift);
    }

    // A table at most half full with count items.
    void Grow(std::size_t count) {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * count, 16));
        std::vector<TEntry> old(size);
        old.swap(FEntries);
        FShift = 64 - std::countr_zero(size);
        for (const TEntry& e : old) {
            if (!e.Item) continue;
            std::size_t i = Home(e.Hash);
            while (FEntries[i].Item)
                i = Next(i);
            FEntries[i] = e;
        }
    }

    std::vector<TEntry> FEntries; // empty or a power of two long
    std::size_t FCount = 0;
    int FShift = 64;
};
