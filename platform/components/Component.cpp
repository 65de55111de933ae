// SPDX-License-Identifier: MIT
#include "platform/components/Component.h"

#include "platform/components/Errors.h"
#include "platform/text/Identifier.h"

// Keeps a tree of components in which an owner deletes what it owns, with an index of the named
// ones beside the ordered list. Insert and Remove change list, index and FOwner together;
// InsertComponent and RemoveComponent add the checks and the Notification around them. Components
// without a common owner can link through FreeNotification, and the destructor tells those still
// linked.
TComponent::TComponent(TComponent* owner) {
    if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    // Whoever asked to hear of this component's end drops its references now.
    while (TComponent* other = FFreeNotifies.Last()) {
        // Both ends of the link are cut before the call, so the loop moves on to another entry and
        // the other component no longer lists this one.
        FFreeNotifies.Remove(other);
        other->FFreeNotifies.Remove(this);
        other->Notification(this, TOperation::opRemove);
    }
    // FOwner is already null when the owner is the one deleting. Otherwise the owner's
    // Notification receives a component whose derived parts are destroyed, good only for comparing
    // pointers.
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    // The whole tree is marked before the first deletion, so every component in it can tell that
    // its surroundings are going too.
    MarkDestroying();
    while (TComponent* last = FComponents.Last()) {
        // Clears the child's FOwner first, so its destructor does not call back into
        // RemoveComponent, and no opRemove is sent to this owner.
        Remove(last);
        delete last;
    }
}

const TClassInfo& TComponent::StaticClassInfo() {
    // The static runs the definition once; Define raises for a name that is already defined.
    static const TClassInfo& info = []() -> const TClassInfo& {
        TClassInfo& c = TClassInfo::Define("TComponent", nullptr);
        c.Publish(published::String<TComponent>("Name", &TComponent::Name, &TComponent::SetName,
                                                "TComponentName"));
        c.Publish(published::Integer<TComponent>("Tag", &TComponent::Tag, &TComponent::SetTag,
                                                 "Longint"))
            .WithDefault(0);
        return c;
    }();
    return info;
}

void TComponent::MarkDestroying() {
    FComponentState.Include(csDestroying);
    FAlive.reset();
    FComponents.ForEach([](TComponent* c) { c->MarkDestroying(); });
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    return FNameIndex.Find(name);
}

void TComponent::Insert(TComponent* component) {
    FComponents.Add(component);
    component->FOwner = this;
    if (!component->FName.empty()) FNameIndex.Add(component);
}

void TComponent::Remove(TComponent* component) {
    FComponents.Remove(component);
    component->FOwner = nullptr;
    if (!component->FName.empty()) FNameIndex.Remove(component);
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    if (!component->FName.empty() && FindComponent(component->FName))
        throw EComponentError("A component named " + component->FName + " already exists");
    // Comes after the duplicate check, so a refused component stays with its old owner.
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    Insert(component);
    Notification(component, TOperation::opInsert);
}

void TComponent::InsertComponent(TComponent* component, int index) {
    InsertComponent(component);
    // A newly inserted component is last: with three components, index 2 or more leaves it there.
    // One already owned here skips the insertion and is only moved. The name index is not touched,
    // as only the order changes.
    if (index >= ComponentCount() - 1 || !FComponents.Remove(component)) return;
    FComponents.Insert(index, component);
}

void TComponent::ReserveComponents(std::size_t count) {
    FComponents.Reserve(count);
    FNameIndex.Reserve(count);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->FOwner != this) return;
    Remove(component);
    Notification(component, TOperation::opRemove);
}

void TComponent::SetName(std::string name) {
    if (name == FName) return;
    if (!name.empty() && !IsIdentifier(name))
        throw EComponentError("\"" + name + "\" is not a valid component name");
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        // Finding itself is no clash: the index still holds this component under its old name.
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    // The index entry is removed while FName still holds the old name and added again under the
    // new one; unnamed components have no entry.
    if (FOwner && !FName.empty()) FOwner->FNameIndex.Remove(this);
    FName = std::move(name);
    if (FOwner && !FName.empty()) FOwner->FNameIndex.Add(this);
}

void TComponent::SetLoading(bool loading) {
    if (loading)
        FComponentState.Include(csLoading);
    else
        FComponentState.Exclude(csLoading);
}

void TComponent::SetDesigning(bool designing, bool withOwned) {
    if (designing)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (withOwned) FComponents.ForEach([designing](TComponent* c) { c->SetDesigning(designing); });
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Recorded on both sides, so whichever component is destroyed first notifies the other and
    // leaves no dangling pointer in its list.
    FFreeNotifies.Add(component);
    component->FFreeNotifies.Add(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    // Ends the link in both directions, whichever side asked for it.
    FFreeNotifies.Remove(component);
    component->FFreeNotifies.Remove(this);
}

void TComponent::PublishMethod(const std::string& name, const TMethod& method) {
    for (auto& m : FMethods) {
        // A name already published, compared by SameText, gets the new method instead of a second
        // entry, so each name leads to one method.
        if (SameText(m.Name, name)) {
            m.Method = method;
            return;
        }
    }
    FMethods.push_back({name, method});
}

TMethod TComponent::MethodAddress(std::string_view name) const {
    for (const auto& m : FMethods)
        if (SameText(m.Name, name)) return m.Method;
    return {};
}

std::string TComponent::MethodName(const TMethod& method) const {
    if (!method.Assigned()) return {};
    for (const auto& m : FMethods)
        if (m.Method == method) return m.Name;
    return {};
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, const TComponent*) const {}
