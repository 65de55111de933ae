// SPDX-License-Identifier: MIT
#pragma once
// Components: persistent objects with an owner, a name and a state. An owner destroys the
// components it owns, the last inserted first. A root component (a form) publishes named methods
// that the form reader binds to event properties and the form writer names.
#include "platform/components/IndexedList.h"
#include "platform/components/MethodEvent.h"
#include "platform/components/NameTable.h"
#include "platform/components/Persistent.h"
#include "platform/components/Set.h"
#include "platform/components/TypeInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TComponentStateElem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
};
using TComponentState = TSet<TComponentStateElem>;
inline constexpr TComponentStateElem csLoading = TComponentStateElem::csLoading;
inline constexpr TComponentStateElem csReading = TComponentStateElem::csReading;
inline constexpr TComponentStateElem csWriting = TComponentStateElem::csWriting;
inline constexpr TComponentStateElem csDestroying = TComponentStateElem::csDestroying;
inline constexpr TComponentStateElem csDesigning = TComponentStateElem::csDesigning;

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Publishes Name and Tag.
    static const TClassInfo& StaticClassInfo();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return FComponents.Count(); }
    // In insertion order; raises std::out_of_range for an index outside 0 .. ComponentCount() - 1.
    TComponent* Components(int index) const { return FComponents.At(index); }
    // The position of an owned component in Components, -1 for one owned elsewhere.
    int ComponentIndex(const TComponent* component) const { return FComponents.IndexOf(component); }
    // An owned component by name, case-insensitive; nullptr when there is none.
    TComponent* FindComponent(std::string_view name) const;
    // Moves ownership: takes the component from its current owner. Inserting and removing tell
    // the owner itself (Notification), not the other components it owns, so each costs
    // O(log n) however many components the owner holds.
    void InsertComponent(TComponent* component);
    // The same, at position index of Components (clamped): O(n) unless it is the end.
    void InsertComponent(TComponent* component, int index);
    void RemoveComponent(TComponent* component);
    // Room for count owned components in all, for a reader that knows how many it will insert:
    // inserting up to them moves no list and rehashes no index.
    void ReserveComponents(std::size_t count);

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or is taken within the owner.
    // By value: a new name moves in rather than being copied.
    virtual void SetName(std::string name);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    // The form reader brackets its work with SetLoading(true) and Loaded().
    void SetLoading(bool loading);
    void SetDesigning(bool designing, bool withOwned = true);
    // Called once the form reader has set every property; ends csLoading.
    virtual void Loaded();

    // A component is being inserted into or removed from this one, or a component this one
    // asked FreeNotification of is being destroyed: drop references to it.
    virtual void Notification(TComponent* component, TOperation operation);
    // A component that holds a reference to this one calls FreeNotification(itself) so that it
    // hears of this one's end, wherever either is owned; the request works both ways (whichever
    // goes first tells the other) and lasts until RemoveFreeNotification.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Published methods of a root, found by name (case-insensitive).
    void PublishMethod(const std::string& name, const TMethod& method);
    template <typename T, typename... Args>
    void PublishMethod(const std::string& name, void (T::*method)(Args...)) {
        PublishMethod(name,
                      TMethodEvent<Args...>::Of(&published::Self<T>(this), method).ToMethod());
    }
    // The method published under name; not assigned when there is none. Hosts override this to
    // bind names they only know at run time to a TNamedHandler.
    virtual TMethod MethodAddress(std::string_view name) const;
    // The name under which a method is published; empty when it is not.
    virtual std::string MethodName(const TMethod& method) const;

    // Parenthood for the form reader and writer: a child's parent and the children of a parent
    // in the order they are streamed.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent);
    virtual void GetChildren(const std::function<void(TComponent*)>& proc,
                             const TComponent* root) const;

    // True while the component lives; it expires as the component starts being destroyed.
    // Whoever calls out into handlers that may destroy it holds one to know whether it is gone.
    std::weak_ptr<const bool> AliveToken() const { return FAlive; }

protected:
    // Marks this component and its owned ones destroying, then destroys the owned ones, the
    // last inserted first. Destructors of classes whose members the owned components use call
    // it before those members go.
    void DestroyComponents();

private:
    struct TPublishedMethod {
        std::string Name;
        TMethod Method;
    };

    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void MarkDestroying();

    TComponent* FOwner = nullptr;
    TIndexedList<TComponent> FComponents; // in insertion order
    // Named owned components by name, any case, so lookups do not make loading quadratic.
    TNameTable<TComponent> FNameIndex;
    TIndexedList<TComponent> FFreeNotifies;
    std::vector<TPublishedMethod> FMethods;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
