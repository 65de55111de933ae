// SPDX-License-Identifier: MIT
#pragma once
// GDI-style object handles. A handle is a 32-bit value: kind in the top 4 bits, a generation
// counter in the next 8 and a slot index in the low 20. Zero is never a live handle. A handle of
// the wrong kind, of a freed slot or of an older generation of a reused slot resolves to nothing,
// so stale and foreign handles are refused instead of dereferenced.
#include <cstdint>
#include <memory>
#include <vector>

using HGDIOBJ = std::uint32_t;
using HRGN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HDC = HGDIOBJ;

enum class THandleKind : std::uint32_t { Region = 1, Brush = 2, DeviceContext = 3 };

inline THandleKind HandleKindOf(HGDIOBJ h) {
    return static_cast<THandleKind>(h >> 28);
}

// Releases a GDI object of any kind whose module has set a deleter for it (regions, brushes).
// Zero, a dead or stale handle, and kinds without a deleter (device contexts) are refused: false.
bool DeleteObject(HGDIOBJ object);
// Set once by the module that keeps the objects of that kind.
void SetObjectDeleter(THandleKind kind, bool (*deleter)(HGDIOBJ));

// A removed object stays in its slot for the next Add to reuse, so that creating and releasing
// objects in a loop does not allocate. Remove resets it: with its own Clear() where T has one
// (which may keep buffers for reuse), otherwise to T{}. The constructors are constant
// expressions, so that a table at namespace scope needs no guard on each use.
template <typename T, THandleKind Kind> class THandleTable {
public:
    struct TAdded {
        HGDIOBJ Handle = 0;  // zero when the table is full
        T* Object = nullptr; // in its reset state, to be set up by the caller
    };

    constexpr THandleTable() = default;
    // A table whose objects DeleteObject releases through the given function. It is set when the
    // first object is made: none can be released before.
    constexpr explicit THandleTable(bool (*deleter)(HGDIOBJ)) : FDeleter(deleter) {}

    TAdded Add() {
        if (FFirstFree == kNoSlot && !AddSlot()) return {};
        const std::uint32_t index = FFirstFree;
        TSlot& slot = FSlots[index];
        FFirstFree = slot.NextFree;
        slot.Handle = Encode(index, slot.Generation);
        ++FLive;
        return {slot.Handle, slot.Object.get()};
    }

    T* Find(HGDIOBJ h) const {
        const TSlot* slot = SlotOf(h);
        return slot ? slot->Object.get() : nullptr;
    }

    bool Remove(HGDIOBJ h) {
        TSlot* slot = const_cast<TSlot*>(SlotOf(h));
        if (!slot) return false;
        if constexpr (requires(T & object) { object.Clear(); })
            slot->Object->Clear();
        else
            *slot->Object = T{};
        slot->Handle = kFreeSlot;
        slot->Generation = slot->Generation + 1; // eight bits: 255 wraps to 0
        slot->NextFree = FFirstFree;
        FFirstFree = h & kIndexMask;
        --FLive;
        return true;
    }

    std::size_t LiveCount() const { return FLive; }

private:
    static constexpr std::uint32_t kIndexMask = 0xFFFFF;
    static constexpr std::size_t kMaxSlots = kIndexMask; // index 0xFFFFF stays unused
    // Its index is never in use, so no handle that passes the index check is equal to it.
    static constexpr HGDIOBJ kFreeSlot = ~HGDIOBJ{0};
    static constexpr std::uint32_t kNoSlot = 0xFFFFFF; // beyond every index

    struct TSlot {
        std::unique_ptr<T> Object; // stable address: callers hold T* between table calls
        // Eight bits of generation and, while the slot is free, the slot freed before it, so
        // that a slot stays 16 bytes.
        std::uint32_t Generation : 8 = 1;
        std::uint32_t NextFree : 24 = kNoSlot;
        // The handle the object is live under, kFreeSlot while free: one compare checks the
        // kind, the generation and that the object is live.
        HGDIOBJ Handle = kFreeSlot;
    };

    // One more free slot, false when the table is full; out of line, so that the common Add
    // stays small.
    [[gnu::noinline]] bool AddSlot() {
        if (FSlots.size() >= kMaxSlots) return false;
        if (FSlots.empty() && FDeleter) SetObjectDeleter(Kind, FDeleter);
        FSlots.push_back({std::make_unique<T>()});
        FFirstFree = static_cast<std::uint32_t>(FSlots.size() - 1);
        return true;
    }

    static HGDIOBJ Encode(std::uint32_t index, std::uint32_t generation) {
        return (static_cast<std::uint32_t>(Kind) << 28) | (generation << 20) | index;
    }

    const TSlot* SlotOf(HGDIOBJ h) const {
        const std::uint32_t index = h & kIndexMask;
        if (index >= FSlots.size()) return nullptr;
        const TSlot& slot = FSlots[index];
        if (slot.Handle != h) return nullptr;
        return &slot;
    }

    std::vector<TSlot> FSlots;
    // The free slots, last freed first, linked through their NextFree.
    std::uint32_t FFirstFree = kNoSlot;
    std::size_t FLive = 0;
    bool (*FDeleter)(HGDIOBJ) = nullptr;
};
