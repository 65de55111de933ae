// SPDX-License-Identifier: MIT
#pragma once
// The named components of an owner.
#include "platform/components/NameHash.h"
#include "platform/components/ProbeTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Items found by their Name(), equal but for ASCII case, in one probed array that keeps each
// name's hash beside its item: no copy of a name is made, an insertion allocates nothing of its
// own, and a lookup reads an item only where the hash matches. An item must keep its name while
// it is in the table.
template <typename T> class TNameTable {
public:
    // The item of that name; nullptr when there is none.
    T* Find(std::string_view name) const {
        if (FEntries.Size() == 0) return nullptr;
        const std::size_t hash = TNameHash()(name);
        for (std::size_t i = FEntries.Home(hash); FEntries[i].Used(); i = FEntries.Next(i))
            if (FEntries[i].Hash == hash && TNameEqual()(FEntries[i].Item->Name(), name))
                return FEntries[i].Item;
        return nullptr;
    }
    // Enters the item under its name, in place of any item of the same name.
    void Add(T* item) {
        FEntries.Reserve(FEntries.Size() + 1);
        const std::size_t hash = TNameHash()(item->Name());
        std::size_t i = FEntries.Home(hash);
        for (; FEntries[i].Used(); i = FEntries.Next(i))
            if (FEntries[i].Hash == hash && TNameEqual()(FEntries[i].Item->Name(), item->Name()))
                break;
        FEntries.Put(i, {item, hash});
    }
    // Takes the item out where it stands under its name; another item of that name stays.
    void Remove(const T* item) {
        if (FEntries.Size() == 0) return;
        std::size_t i = FEntries.Home(TNameHash()(item->Name()));
        while (FEntries[i].Item != item) {
            if (!FEntries[i].Used()) return;
            i = FEntries.Next(i);
        }
        FEntries.Erase(i);
    }
    // Room for count items without growing.
    void Reserve(std::size_t count) { FEntries.Reserve(count); }

private:
    struct TEntry {
        T* Item = nullptr;
        std::size_t Hash = 0;

        bool Used() const { return Item != nullptr; }
        std::uint64_t Key() const { return Hash; }
    };

    TProbeTable<TEntry> FEntries;
};
