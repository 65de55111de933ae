#pragma once
// Components: persistent objects with an owner, a name and a state. An owner destroys the
// components it owns, the last inserted first. A root component (a form) publishes named methods
// that the form reader binds to event properties and the form writer names.
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/Set.h"
#include "platform/components/TypeInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    // An owned component by name, case-insensitive; nullptr when there is none.
    TComponent* FindComponent(std::string_view name) const;
    // Moves ownership: takes the component from its current owner.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or is taken within the owner.
    virtual void SetName(const std::string& name);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    TComponentState ComponentState() const { return FComponentState; }
    // The form reader brackets its work with SetLoading(true) and Loaded().
    void SetLoading(bool loading);
    void SetDesigning(bool designing, bool withOwned = true);
    // Called once the form reader has set every property; ends csLoading.
    virtual void Loaded();

    // Another component is being inserted into or removed from this one's owner, or a component
    // this one asked FreeNotification of is being destroyed: drop references to it.
    virtual void Notification(TComponent* component, TOperation operation);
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

protected:
    // Marks this component and its owned ones destroying, then destroys the owned ones, the
    // last inserted first. Destructors of classes whose members the owned components use call
    // it before those members go.
    void DestroyComponents();
    void IncludeState(TComponentStateElem e) { FComponentState.Include(e); }
    void ExcludeState(TComponentStateElem e) { FComponentState.Exclude(e); }

private:
    struct TPublishedMethod {
        std::string Name;
        TMethod Method;
    };

    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void MarkDestroying();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents; // in insertion order
    // Named owned components by upper-cased name, so lookups do not make loading quadratic.
    std::unordered_map<std::string, TComponent*> FNameIndex;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<TPublishedMethod> FMethods;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
};
