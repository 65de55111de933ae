// SPDX-License-Identifier: MIT
#pragma once
// The record of the last form file read into a root: for each component read, what the file said
// of it (ReadObject.h) and where the file put it, its parent in the file and its children in file
// order, so that the writer can give the file back wherever nothing changed. A record lives as
// long as its root and forgets each component once it is destroyed; a component created after
// the load has no entry.
#include "platform/components/Component.h"
#include "platform/components/PointerSlots.h"
#include "platform/streaming/binding/ReadObject.h"

#include <memory>
#include <string>
#include <vector>

class TFormFileRecord : public TComponent {
public:
    struct TEntry {
        TReadObject Read; // unused for foreign components, which hold their own
        // The component the file nests this one in; nullptr for the root.
        const TComponent* FileParent = nullptr;
        std::vector<TComponent*> Children; // in file order, some perhaps gone
        // The parent the component had once the file was read: while it has that one still,
        // it stays where the file put it; moved to another, it goes with that.
        const TComponent* LoadedParent = nullptr;
    };

    // A new, empty record of root, replacing an earlier one.
    static TFormFileRecord& Start(TComponent& root);
    // The record of root; nullptr when nothing was read into it.
    static TFormFileRecord* Of(const TComponent& root);
    // Gives the record of from to to, which has taken from's components, properties and
    // controls.
    static void Hand(TComponent& from, TComponent& to);
    // What the file kept of a component as it had it: a placeholder's own, else what the record
    // of its owner (or, for a root, its own record) says of it; nullptr when no file had it.
    static TReadObject* KeptOf(const TComponent& component);
    // The same, made empty in the record of the component's owner for one no file had: where a
    // designer keeps properties that no class publishes (a non-visual component's Left and Top).
    // The component is owned by a root.
    static TReadObject& MakeKept(TComponent& component);
    // Sets the kept property of that name where the file had it, keeping its spelling, or adds
    // it at index (clamped); the kept references after it follow.
    static void SetKept(TReadObject& read, const std::string& name, TFormValue value,
                        std::size_t index);

    ~TFormFileRecord() override;

    TComponent& Root() const { return *FRoot; }
    TEntry& Add(TComponent& component, const TComponent* fileParent);
    // Room for count entries in all, for a reader that knows how many it will add.
    void Reserve(std::size_t count);
    // The entry of a component the file held, while it lives; nullptr for any other. The
    // pointer is only compared, so it may be one of a component that is gone.
    TEntry* Find(const TComponent* component);
    // Forgets a component that is about to go, for a reader that drops what it read: the entry
    // would otherwise stay until its address is looked up again.
    void Forget(const TComponent& component);
    // What the file said about a component of the record, the root or a foreign one included.
    TReadObject* ReadOf(const TComponent& component);
    // The live children the file gave parent (the root or a component of the record).
    std::vector<TComponent*> ChildrenOf(const TComponent& parent);
    std::vector<TComponent*>& RootChildren() { return FRootChildren; }
    // The component's parent in the file while that parent lives; nullptr for the root, and for
    // components without an entry.
    const TComponent* FileParentOf(const TComponent& component);

    // Whether the file's parent holds the component still: it has the parent it was given at
    // the load and that file parent lives. The root holds those without one.
    bool HeldByFileParent(const TComponent& component);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    explicit TFormFileRecord(TComponent& root);

    struct TSlot {
        std::weak_ptr<const bool> Alive; // expired once the component is gone
        TEntry Entry;
    };
    // Slots lie in chunks that never move, so that an entry stays where it is while others are
    // added, and the entries of a large form, read in the order they were added, are read from
    // one block after another.
    static constexpr std::size_t kChunkSlots = 16;

    TSlot& Slot(std::size_t i) { return FChunks[i / kChunkSlots][i % kChunkSlots]; }
    std::size_t NewSlot();
    void FreeSlot(const TComponent& component, std::size_t i);

    TComponent* FRoot;
    TReadObject FRootRead;
    std::vector<TComponent*> FRootChildren;
    std::vector<std::unique_ptr<TSlot[]>> FChunks;
    std::size_t FSlotCount = 0;
    std::vector<std::size_t> FFreeSlots; // of components that are gone
    TPointerSlots<TComponent> FSlotOf;
};
