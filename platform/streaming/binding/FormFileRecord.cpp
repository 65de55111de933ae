// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/FormFileRecord.h"

#include "platform/components/TypeInfo.h"
#include "platform/streaming/binding/ForeignComponent.h"

#include <algorithm>

namespace {

// Keeps what a form file said of the components read into a root and finds it again by address.
// This map leads from a root to its record, which Start allocates and which deletes itself when
// the root goes. Inside a record, FSlotOf leads from a component's address to a slot, whose token
// expires with the component, so Find can tell a living component from a stale address. The
// queries about parents and children rely on Find for that, while the root itself has no slot and
// is handled apart.
std::unordered_map<const TComponent*, TFormFileRecord*>& Records() {
    static std::unordered_map<const TComponent*, TFormFileRecord*> records;
    return records;
}

} // namespace

// The record has no owner to delete it; the free notification asked for here is what later brings
// the root's removal to Notification.
TFormFileRecord::TFormFileRecord(TComponent& root) : TComponent(nullptr), FRoot(&root) {
    FreeNotification(&root);
    Records()[&root] = this;
}

TFormFileRecord::~TFormFileRecord() {
    const auto found = Records().find(FRoot);
    // Erases the map entry only while it still leads to this record, so a record registered for
    // the same root by another stays.
    if (found != Records().end() && found->second == this) Records().erase(found);
}

TFormFileRecord& TFormFileRecord::Start(TComponent& root) {
    // References into the earlier record end here. Without one, this deletes nullptr, which does
    // nothing.
    delete Of(root);
    return *new TFormFileRecord(root);
}

TFormFileRecord* TFormFileRecord::Of(const TComponent& root) {
    const auto found = Records().find(&root);
    return found == Records().end() ? nullptr : found->second;
}

void TFormFileRecord::Hand(TComponent& from, TComponent& to) {
    TFormFileRecord* record = Of(from);
    if (!record) return;
    if (TFormFileRecord* old = Of(to); old != record) delete old;
    record->RemoveFreeNotification(&from);
    Records().erase(&from);
    // FRoot has to change along with the map key, because the destructor looks up its map entry by
    // FRoot.
    record->FRoot = &to;
    // Without this, HeldByFileParent would take components that stood directly on from as moved
    // elsewhere, though they only went along to the new root.
    for (std::size_t i = 0; i < record->FSlotCount; ++i)
        if (TEntry& entry = record->Slot(i).Entry; entry.LoadedParent == &from)
            entry.LoadedParent = &to;
    record->FreeNotification(&to);
    Records()[&to] = record;
}

TReadObject* TFormFileRecord::KeptOf(const TComponent& component) {
    if (auto* foreign = AsForeign(const_cast<TComponent*>(&component))) return &foreign->Read();
    // A component that is itself a root with a record answers from that one, before its owner's is
    // asked.
    if (TFormFileRecord* own = Of(component)) return own->ReadOf(component);
    TFormFileRecord* record = component.Owner() ? Of(*component.Owner()) : nullptr;
    return record ? record->ReadOf(component) : nullptr;
}

TReadObject& TFormFileRecord::MakeKept(TComponent& component) {
    if (TReadObject* read = KeptOf(component)) return *read;
    TFormFileRecord* record = Of(*component.Owner());
    if (!record) record = &Start(*component.Owner());
    // Add would wipe an existing entry, so it is reached only after KeptOf found none.
    return record->Add(component, nullptr).Read;
}

void TFormFileRecord::SetKept(TReadObject& read, const std::string& name, TFormValue value,
                              std::size_t index) {
    // Bound runs parallel to Properties. A bound property is passed over even if its name matches.
    for (std::size_t i = 0; i < read.Node.Properties.size(); ++i)
        if (!read.Bound[i] && SameText(read.Node.Properties[i].Name, name)) {
            read.Node.Properties[i].Value = std::move(value);
            return;
        }
    index = std::min(index, read.Node.Properties.size());
    const auto at = static_cast<std::ptrdiff_t>(index);
    read.Node.Properties.insert(read.Node.Properties.begin() + at,
                                TFormProperty(name, std::move(value)));
    // Inserted at the same place as the property, so that both vectors stay in step. After an
    // insert at 2, a reference with index 2 moves to 3 and one with index 1 stays.
    read.Bound.insert(read.Bound.begin() + at, false);
    for (TKeptReference& r : read.References)
        if (r.Index >= index) ++r.Index;
}

void TFormFileRecord::Reserve(std::size_t count) {
    FSlotOf.Reserve(count);
    // Rounds up: 40 entries need (40 + 15) / 16 = 3 chunks. Only the chunk pointers get room;
    // NewSlot allocates the chunks.
    FChunks.reserve((count + kChunkSlots - 1) / kChunkSlots);
}

std::size_t TFormFileRecord::NewSlot() {
    if (!FFreeSlots.empty()) {
        const std::size_t i = FFreeSlots.back();
        FFreeSlots.pop_back();
        return i;
    }
    // True when the last chunk is full: with 16 slots in one chunk, a second is added and slot 16
    // is its first.
    if (FSlotCount == FChunks.size() * kChunkSlots)
        FChunks.push_back(std::make_unique<TSlot[]>(kChunkSlots));
    return FSlotCount++;
}

TFormFileRecord::TEntry& TFormFileRecord::Add(TComponent& component, const TComponent* fileParent) {
    std::size_t i = FSlotOf.Find(&component);
    if (i == FSlotOf.None) {
        i = NewSlot();
        FSlotOf.Set(&component, i);
    }
    // A second Add for the same address keeps the slot but starts over with an empty entry.
    TSlot& slot = Slot(i) = TSlot{component.AliveToken(), {}};
    slot.Entry.FileParent = fileParent;
    return slot.Entry;
}

TFormFileRecord::TEntry* TFormFileRecord::Find(const TComponent* component) {
    const std::size_t i = FSlotOf.Find(component);
    if (i == FSlotOf.None) return nullptr;
    TSlot& slot = Slot(i);
    // A component at the address of one that is gone is another component.
    if (slot.Alive.expired()) {
        // Looking up also tidies: the slot becomes free for reuse, which is why Find is not const.
        FreeSlot(*component, i);
        return nullptr;
    }
    return &slot.Entry;
}

void TFormFileRecord::Forget(const TComponent& component) {
    if (const std::size_t i = FSlotOf.Find(&component); i != FSlotOf.None) FreeSlot(component, i);
}

void TFormFileRecord::FreeSlot(const TComponent& component, std::size_t i) {
    FSlotOf.Take(&component);
    // Clearing releases the kept properties now; FSlotCount does not shrink, and the index waits
    // in the free list.
    Slot(i) = {};
    FFreeSlots.push_back(i);
}

TReadObject* TFormFileRecord::ReadOf(const TComponent& component) {
    if (&component == FRoot) return &FRootRead;
    TEntry* entry = Find(&component);
    if (!entry) return nullptr;
    if (auto* foreign = AsForeign(const_cast<TComponent*>(&component))) return &foreign->Read();
    return &entry->Read;
}

std::vector<TComponent*> TFormFileRecord::ChildrenOf(const TComponent& parent) {
    std::vector<TComponent*> live;
    const TEntry* entry = &parent == FRoot ? nullptr : Find(&parent);
    if (&parent != FRoot && !entry) return live;
    // A child taken out of the form (kept for undo) lives on but is not the form's; one a frame
    // owns is.
    const auto onForm = [&](const TComponent* c) {
        while (c && c != FRoot)
            c = c->Owner();
        return c != nullptr;
    };
    // Find must come first: it rules out children that are gone before Owner is called on them.
    for (TComponent* child : entry ? entry->Children : FRootChildren)
        if (Find(child) && onForm(child->Owner())) live.push_back(child);
    return live;
}

const TComponent* TFormFileRecord::FileParentOf(const TComponent& component) {
    const TEntry* entry = Find(&component);
    if (!entry || !entry->FileParent || !Find(entry->FileParent)) return nullptr;
    return entry->FileParent;
}

bool TFormFileRecord::HeldByFileParent(const TComponent& component) {
    const TEntry* entry = Find(&component);
    if (!entry || component.GetParentComponent() != entry->LoadedParent) return false;
    // FileParentOf gives nullptr both for no file parent and for one that is gone, so the entry is
    // asked directly: the first counts as held, the second does not.
    return !entry->FileParent || Find(entry->FileParent);
}

void TFormFileRecord::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Must stay the last statement, as no member may be touched after it.
    if (operation == TOperation::opRemove && component == FRoot) delete this;
}
