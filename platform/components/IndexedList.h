// SPDX-License-Identifier: MIT
#pragma once
// An ordered list of distinct pointers for lists that grow to many thousands of entries (an
// owner's components, a parent's controls, the listeners of a component's end): appending,
// removing any entry and finding an entry's position take O(log n), reading by position
// O(log n) and O(1) while nothing has been removed since the last compaction. Putting an entry
// anywhere but at the end takes O(n), but O(log n) where a removed entry left its hole.
//
// Removed entries leave holes in the slot array; a Fenwick tree over the slots counts the live
// ones, so positions skip the holes. Holes at the end are dropped at once, the others squeezed
// out when they outnumber the entries.
#include "platform/components/PointerSlots.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

template <typename T> class TIndexedList {
public:
    int Count() const { return static_cast<int>(FSlotOf.Size()); }
    bool Empty() const { return FSlotOf.Size() == 0; }
    bool Contains(const T* item) const { return FSlotOf.Contains(item); }

    // Raises std::out_of_range for a position outside 0 .. Count() - 1.
    T* At(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("list index out of range");
        if (FSlots.size() == FSlotOf.Size()) return FSlots[static_cast<std::size_t>(index)];
        return FSlots[SlotAtRank(static_cast<std::size_t>(index))];
    }
    T* Last() const { return FSlots.empty() ? nullptr : FSlots.back(); }
    // -1 when the item is not in the list.
    int IndexOf(const T* item) const {
        const std::size_t slot = FSlotOf.Find(item);
        if (slot == TPointerSlots<T>::None) return -1;
        return static_cast<int>(LiveBefore(slot));
    }

    // Appends item; false (and nothing changes) for a null item or one already in the list.
    bool Add(T* item) {
        if (!item || Contains(item)) return false;
        FSlotOf.Set(item, FSlots.size());
        FSlots.push_back(item);
        const std::size_t i = FSlots.size(); // Fenwick positions count from 1
        FTree.push_back(1 + LiveBefore(i - 1) - LiveBefore(i - LowBit(i)));
        return true;
    }
    // Room for count items in all: adding up to them moves nothing and rehashes nothing.
    void Reserve(std::size_t count) {
        FSlots.reserve(count);
        FTree.reserve(count + 1);
        FSlotOf.Reserve(count);
    }
    // Puts item at position index (clamped to 0 .. Count()), after the ones before it.
    bool Insert(int index, T* item) {
        if (!item || Contains(item)) return false;
        const int at = index < 0 ? 0 : index > Count() ? Count() : index;
        if (at == Count()) return Add(item);
        // The hole an entry left just below the one now at that position takes the item in
        // O(log n): putting back what was removed from there (undo) moves nothing.
        if (const std::size_t next = SlotAtRank(static_cast<std::size_t>(at));
            next > 0 && !FSlots[next - 1]) {
            FSlots[next - 1] = item;
            FSlotOf.Set(item, next - 1);
            for (std::size_t i = next; i < FTree.size(); i += LowBit(i))
                ++FTree[i];
            return true;
        }
        std::vector<T*> items = Items();
        items.insert(items.begin() + at, item);
        Rebuild(std::move(items));
        return true;
    }
    // False when the item was not in the list.
    bool Remove(const T* item) {
        const std::size_t slot = FSlotOf.Take(item);
        if (slot == TPointerSlots<T>::None) return false;
        FSlots[slot] = nullptr;
        for (std::size_t i = slot + 1; i < FTree.size(); i += LowBit(i))
            --FTree[i];
        // A Fenwick entry covers only slots up to its own, so trailing ones can simply go.
        while (!FSlots.empty() && !FSlots.back()) {
            FSlots.pop_back();
            FTree.pop_back();
        }
        const std::size_t holes = FSlots.size() - FSlotOf.Size();
        if (holes > kMinHoles && holes > FSlotOf.Size()) Rebuild(Items());
        return true;
    }

    // Calls f(item) for every item in order; f must not change the list.
    template <typename F> void ForEach(F&& f) const {
        for (T* item : FSlots)
            if (item) f(item);
    }
    // The last item, in order from the end, for which pred holds; nullptr for none.
    template <typename P> T* FindLast(P&& pred) const {
        for (auto it = FSlots.rbegin(); it != FSlots.rend(); ++it)
            if (*it && pred(*it)) return *it;
        return nullptr;
    }
    std::vector<T*> Items() const {
        std::vector<T*> items;
        items.reserve(FSlotOf.Size());
        ForEach([&items](T* item) { items.push_back(item); });
        return items;
    }

private:
    static constexpr std::size_t kMinHoles = 32;

    static std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

    // Live entries among the first n slots.
    std::size_t LiveBefore(std::size_t n) const {
        std::size_t sum = 0;
        for (; n > 0; n -= LowBit(n))
            sum += FTree[n];
        return sum;
    }

    // The slot of the entry at the given position (0-based): the first slot with rank + 1 live
    // entries up to and including it.
    std::size_t SlotAtRank(std::size_t rank) const {
        std::size_t pos = 0;
        std::size_t step = 1;
        while (step * 2 < FTree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < FTree.size() && FTree[pos + step] <= rank) {
                pos += step;
                rank -= FTree[pos];
            }
        }
        return pos; // Fenwick position pos + 1 is slot pos
    }

    void Rebuild(std::vector<T*> items) {
        FSlots = std::move(items);
        FSlotOf.Clear();
        FTree.assign(FSlots.size() + 1, 0);
        for (std::size_t slot = 0; slot < FSlots.size(); ++slot) {
            FSlotOf.Set(FSlots[slot], slot);
            const std::size_t i = slot + 1;
            FTree[i] += 1;
            if (const std::size_t up = i + LowBit(i); up < FTree.size()) FTree[up] += FTree[i];
        }
    }

    std::vector<T*> FSlots;            // in order; nullptr where an entry was removed
    std::vector<std::size_t> FTree{0}; // Fenwick sums of live slots; index 0 unused
    TPointerSlots<T> FSlotOf;
};
