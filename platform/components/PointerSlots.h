// SPDX-License-Identifier: MIT
#pragma once
// Where each entry of an indexed list sits.
#include "platform/components/ProbeTable.h"

#include <cstddef>
#include <cstdint>

// A map from a pointer to a slot number, kept in one probed array: a lookup costs about one cache
// line and an insertion no allocation of its own, however many entries there are.
template <typename T> class TPointerSlots {
public:
    // What Find gives for a pointer that has no slot.
    static constexpr std::size_t None = SIZE_MAX;

    // The number of pointers that have a slot.
    std::size_t Size() const { return FEntries.Size(); }
    // Whether key has a slot.
    bool Contains(const T* key) const { return Find(key) != None; }
    // The slot of key; None when it has none.
    std::size_t Find(const T* key) const {
        if (FEntries.Size() == 0) return None;
        for (std::size_t i = FEntries.Home(Bits(key));; i = FEntries.Next(i)) {
            if (FEntries[i].Pointer == key) return FEntries[i].Slot;
            if (!FEntries[i].Used()) return None;
        }
    }
    // Gives key (not null) the slot, replacing the one it had.
    void Set(const T* key, std::size_t slot) {
        FEntries.Reserve(FEntries.Size() + 1);
        std::size_t i = FEntries.Home(Bits(key));
        while (FEntries[i].Used() && FEntries[i].Pointer != key)
            i = FEntries.Next(i);
        FEntries.Put(i, {key, slot});
    }
    // The slot key had, which it has no more; None when it had none.
    std::size_t Take(const T* key) {
        if (FEntries.Size() == 0) return None;
        std::size_t i = FEntries.Home(Bits(key));
        while (FEntries[i].Pointer != key) {
            if (!FEntries[i].Used()) return None;
            i = FEntries.Next(i);
        }
        const std::size_t slot = FEntries[i].Slot;
        FEntries.Erase(i);
        return slot;
    }
    // No pointer has a slot any more; the room stays.
    void Clear() { FEntries.Clear(); }
    // Room for count entries without growing.
    void Reserve(std::size_t count) { FEntries.Reserve(count); }

private:
    static std::uint64_t Bits(const T* key) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    }

    struct TEntry {
        const T* Pointer = nullptr;
        std::size_t Slot = 0;

        bool Used() const { return Pointer != nullptr; }
        std::uint64_t Key() const { return Bits(Pointer); }
    };

    TProbeTable<TEntry> FEntries;
};
