// SPDX-License-Identifier: MIT
#include "platform/components/Component.h"

#include "platform/components/Errors.h"

#include <cctype>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records destruction order and what the component saw of its state while going.
class TProbe : public TComponent {
public:
    TProbe(TComponent* owner, std::string tag, std::vector<std::string>* log)
        : TComponent(owner), FLabel(std::move(tag)), FLog(log) {}
    ~TProbe() override {
        // The tag gets "!" if csDestroying is already set when this body runs and "?" if not; a
        // null log records nothing.
        if (FLog) FLog->push_back(FLabel + (ComponentState().Contains(csDestroying) ? "!" : "?"));
    }
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Compares addresses only and never reads the component, which may already be partly
        // destroyed at this point.
        if (operation == TOperation::opRemove && component == Watched) Watched = nullptr;
    }
    TComponent* Watched = nullptr;

private:
    std::string FLabel;
    std::vector<std::string>* FLog;
};

// Has two handlers of different signatures to publish. OnSomething keeps its senders so that a
// call through an event can be checked; OnPair only has to be accepted.
class TRoot : public TComponent {
public:
    using TComponent::TComponent;
    void OnSomething(TObject* sender) { Senders.push_back(sender); }
    void OnPair(TObject*, int) {}
    std::vector<TObject*> Senders;
};

TEST(Component, OwnerDestroysOwnedInReverseOrderWhileMarkedDestroying) {
    // Taken first, so that objects alive outside this test do not count; the same number at the
    // end means nothing leaked.
    const std::size_t before = TObject::LiveCount();
    std::vector<std::string> log;
    {
        auto* owner = new TProbe(nullptr, "owner", nullptr);
        new TProbe(owner, "a", &log);
        auto* b = new TProbe(owner, "b", &log);
        // Owned by b, not by owner: b's destructor body logs "b!" before its base part destroys
        // b1, hence "b!" ahead of "b1!".
        new TProbe(b, "b1", &log);
        new TProbe(owner, "c", &log);
        EXPECT_EQ(owner->ComponentCount(), 3);
        delete owner;
    }
    // Last inserted first; an owned component is destroyed together with its own ones.
    EXPECT_EQ(log, (std::vector<std::string>{"c!", "b!", "b1!", "a!"}));
    EXPECT_EQ(TObject::LiveCount(), before);
}

TEST(Component, DestroyingAnOwnedComponentTakesItOffItsOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    // The owner still destroys what it lists at the end of the scope, so an entry left behind for
    // a would be deleted twice.
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
}

TEST(Component, FindComponentIgnoresCaseAndEmptyNames) {
    TComponent owner(nullptr);
    auto* button = new TComponent(&owner);
    new TComponent(&owner); // unnamed
    button->SetName("ZarnButton1");
    EXPECT_EQ(owner.FindComponent("zarnbutton1"), button);
    EXPECT_EQ(owner.FindComponent("ZARNBUTTON1"), button);
    EXPECT_EQ(owner.FindComponent("Other"), nullptr);
    // The unnamed component has an empty name too, so a plain comparison would wrongly return it.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Component, NamesMustBeIdentifiersAndUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Button1");
    // The literal is split before "B" because a hex escape takes every hex digit that follows;
    // unsplit, B would become part of the escape.
    for (const char* bad : {"1Button", "But ton", "Button-1", "\xC3", "A\xC2\xA0" "B", "\xD7"}) {
        EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
    }
    EXPECT_THROW(b->SetName("button1"), EComponentError);
    // A refused name leaves the old one in place, here still the empty one.
    EXPECT_EQ(b->Name(), "");
    a->SetName("BUTTON1"); // renaming itself in another case is fine
    EXPECT_EQ(a->Name(), "BUTTON1");
    b->SetName("_Button_2");
    EXPECT_EQ(b->Name(), "_Button_2");
    b->SetName("Box\xD0\xA1" "1"); // letters beyond ASCII, as newer designers allow
    EXPECT_EQ(b->Name(), "Box\xD0\xA1" "1");
    a->SetName("");
    // Works only because a gave up "BUTTON1" on the line before; otherwise this would clash in
    // another case.
    b->SetName("Button1");
}

// The linear search the name index replaces, as the reference for every lookup.
TComponent* ScanFor(const TComponent& owner, std::string_view name) {
    // Without this the scan would return the first unnamed component for an empty name.
    if (name.empty()) return nullptr;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (SameText(owner.Components(i)->Name(), name)) return owner.Components(i);
    return nullptr;
}

// One question to an owner and its answer; a null Expected means that the name must not be found.
struct TLookup {
    const TComponent* Owner;
    const char* Name;
    const TComponent* Expected;
};

TEST(Component, LookupsFollowRenamesRemovalsAndReinsertion) {
    TComponent first(nullptr), second(nullptr);
    auto* a = new TComponent(&first);
    auto* b = new TComponent(&first);
    auto* c = new TComponent(&first);
    auto* loose = new TComponent(nullptr);
    // Do changes the components first, then Lookups are asked; Label tells in a failure message
    // which step it was.
    struct TStep {
        const char* Label;
        std::function<void()> Do;
        std::vector<TLookup> Lookups;
    };
    // The steps build on each other and must run in this order. All Lookups are filled in before
    // the first step runs, so they can name only components that exist by now, while the lambdas
    // act on the variables by reference.
    const TStep steps[] = {
        {"named",
         [&] {
             a->SetName("Alpha");
             b->SetName("Beta");
         },
         {{&first, "ALPHA", a}, {&first, "beta", b}, {&first, "Gamma", nullptr}}},
        {"renamed",
         [&] { a->SetName("Gamma"); },
         {{&first, "Alpha", nullptr}, {&first, "gamma", a}}},
        {"renamed in another case", [&] { a->SetName("GAMMA"); }, {{&first, "Gamma", a}}},
        {"name cleared and taken by a sibling",
         [&] {
             a->SetName("");
             c->SetName("gamma");
         },
         {{&first, "GAMMA", c}, {&first, "", nullptr}}},
        {"moved to another owner",
         [&] {
             // Takes the name Beta out of first along with b, which is what lets a have it on the
             // next line.
             second.InsertComponent(b);
             a->SetName("Beta");
         },
         {{&first, "beta", a}, {&second, "BETA", b}, {&second, "Gamma", nullptr}}},
        {"refused back while the name is taken",
         [&] { EXPECT_THROW(first.InsertComponent(b), EComponentError); },
         {{&first, "Beta", a}, {&second, "Beta", b}}},
        {"renamed and moved back",
         [&] {
             // The new name has to come before the move, since a still holds Beta in first and the
             // insertion would be refused again.
             b->SetName("Delta");
             first.InsertComponent(b);
         },
         {{&first, "delta", b}, {&second, "Delta", nullptr}}},
        {"removed, still named",
         [&] { first.RemoveComponent(b); },
         {{&first, "Delta", nullptr}, {&second, "Delta", nullptr}}},
        {"named while unowned, then inserted",
         [&] {
             // b has no owner here, so no index can follow the rename; the insertion has to enter
             // the name b has by then, not the Delta it left with.
             b->SetName("Epsilon");
             loose->SetName("Zeta");
             first.InsertComponent(b);
             second.InsertComponent(loose);
         },
         {{&first, "EPSILON", b}, {&first, "Delta", nullptr}, {&second, "zeta", loose}}},
        {"destroyed",
         [&] {
             // Both are still owned, a by first as Beta and loose by second as Zeta, so each
             // destructor has to take its name out of its owner's index.
             delete a;
             delete loose;
         },
         {{&first, "Beta", nullptr}, {&first, "Gamma", c}, {&second, "Zeta", nullptr}}},
        {"a destroyed one's name is free again",
         [&] {
             // No Lookup can expect this component, because the table was built before it existed;
             // the check after the loop looks for it instead.
             auto* again = new TComponent(&first);
             again->SetName("BETA");
         },
         {{&first, "Epsilon", b}, {&first, "gamma", c}}},
    };
    for (const TStep& step : steps) {
        step.Do();
        for (const TLookup& l : step.Lookups) {
            EXPECT_EQ(l.Owner->FindComponent(l.Name), l.Expected) << step.Label << ": " << l.Name;
        }
        // Every owned name is found in any case, and agrees with a linear search.
        for (const TComponent* owner : {&first, &second})
            for (int i = 0; i < owner->ComponentCount(); ++i) {
                TComponent* owned = owner->Components(i);
                std::string lower = owned->Name(), upper = owned->Name();
                // The cast to unsigned char is needed because tolower is undefined for negative
                // values, which a plain char may hold.
                for (char& ch : lower)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                for (char& ch : upper)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                // The name with "x" added tries a near miss: an index that matched on a prefix
                // would answer where the scan finds nothing.
                for (const std::string& name : {owned->Name(), lower, upper, owned->Name() + "x"})
                    EXPECT_EQ(owner->FindComponent(name), ScanFor(*owner, name))
                        << step.Label << ": " << name;
                // An unnamed component cannot be found by name, so only the agreement with the
                // scan applies to it.
                if (!owned->Name().empty()) {
                    EXPECT_EQ(owner->FindComponent(upper), owned) << step.Label;
                }
            }
    }
    EXPECT_EQ(first.ComponentCount(), 3); // c, b and the new one, in insertion order
    // The first order was a, b, c. a is destroyed, and b left and came back, which put it behind
    // c.
    EXPECT_EQ(first.Components(0), c);
    EXPECT_EQ(first.Components(1), b);
    EXPECT_EQ(first.FindComponent("beta"), first.Components(2));
}

TEST(Component, TakenNamesAreRefusedInAnyCaseAndTheRefusalChangesNothing) {
    TComponent owner(nullptr), elsewhere(nullptr);
    auto* taken = new TComponent(&owner);
    auto* other = new TComponent(&owner);
    taken->SetName("Button1");
    other->SetName("Other");
    for (const char* clash : {"Button1", "button1", "BUTTON1", "bUtToN1"}) {
        EXPECT_THROW(other->SetName(clash), EComponentError) << clash;
        // Made anew in each round and deleted before the next, as the four spellings are one name
        // to elsewhere and a second outsider would be refused there.
        auto* outsider = new TComponent(&elsewhere);
        outsider->SetName(clash);
        EXPECT_THROW(owner.InsertComponent(outsider), EComponentError) << clash;
        // The refusal has to come before the component leaves its old owner; otherwise it would
        // end up owned by nobody, or missing from the old owner's index.
        EXPECT_EQ(outsider->Owner(), &elsewhere) << clash;
        EXPECT_EQ(elsewhere.FindComponent(clash), outsider) << clash;
        delete outsider;
        EXPECT_EQ(other->Name(), "Other") << clash;
        EXPECT_EQ(owner.FindComponent("other"), other) << clash;
        // The refused rename must not have replaced or dropped the entry of the component that
        // holds the name.
        EXPECT_EQ(owner.FindComponent(clash), taken) << clash;
    }
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(elsewhere.ComponentCount(), 0);
}

TEST(Component, InsertComponentMovesOwnershipAndRefusesTakenNames) {
    TComponent first(nullptr);
    TComponent second(nullptr);
    auto* c = new TComponent(&first);
    c->SetName("Shared");
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);

    // first accepts this name because c took "Shared" along to second, and that is why second
    // refuses it.
    auto* clash = new TComponent(&first);
    clash->SetName("shared");
    EXPECT_THROW(second.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &first);
}

TEST(Component, LoadingStateLastsUntilLoaded) {
    TComponent c(nullptr);
    EXPECT_FALSE(c.ComponentState().Contains(csLoading));
    c.SetLoading(true);
    EXPECT_TRUE(c.ComponentState().Contains(csLoading));
    // Loaded itself ends the state; nobody calls SetLoading(false).
    c.Loaded();
    EXPECT_FALSE(c.ComponentState().Contains(csLoading));
}

TEST(Component, DesigningReachesOwnedComponentsUnlessAskedNotTo) {
    TComponent owner(nullptr);
    auto* child = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    // The second argument keeps the change from the owned components, so the child stays in design
    // state while its owner leaves it.
    owner.SetDesigning(false, false);
    EXPECT_FALSE(owner.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
}

TEST(Component, FreeNotificationDropsReferencesToADestroyedComponent) {
    TProbe holder(nullptr, "holder", nullptr);
    auto* menu = new TComponent(nullptr);
    holder.Watched = menu;
    // Neither component owns the other, so this request is the only way for holder to hear of the
    // end and clear Watched in its Notification.
    menu->FreeNotification(&holder);
    delete menu;
    EXPECT_EQ(holder.Watched, nullptr);
}

TEST(Component, FreeNotificationEndsWhenTheListenerGoesFirst) {
    auto* holder = new TProbe(nullptr, "holder", nullptr);
    // Lives on the stack and so outlives holder. If holder's destructor did not end the request,
    // menu would call a deleted object at the end of the scope.
    TComponent menu(nullptr);
    menu.FreeNotification(holder);
    delete holder; // menu must not notify it later
}

// Logs every notification it gets as "OPERATION NAME".
class TListener : public TComponent {
public:
    using TComponent::TComponent;
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Reads the name during the notification, so a component being removed must still have its
        // name when its owner is told.
        Heard.push_back(std::string(operation == TOperation::opInsert ? "insert " : "remove ") +
                        component->Name());
    }
    std::vector<std::string> Heard;
};

// Inserting and removing tell the owner alone, so that neither costs more on an owner of many
// components; whoever holds a reference hears of its end through FreeNotification, wherever
// either is owned.
TEST(Component, TheOwnerAndTheHoldersOfAReferenceHearOfARemovedComponent) {
    TListener owner(nullptr), elsewhere(nullptr);
    auto* sibling = new TListener(&owner);
    auto* holder = new TProbe(&owner, "holder", nullptr);
    auto* farHolder = new TProbe(&elsewhere, "far", nullptr);
    auto* menu = new TComponent(nullptr);
    menu->SetName("Menu");
    // Named before it is inserted, so the entry reads "insert Menu". The expected log has nothing
    // for sibling and holder, which got their owner through the constructor.
    owner.InsertComponent(menu);
    holder->Watched = menu;
    farHolder->Watched = menu;
    menu->FreeNotification(holder);
    menu->FreeNotification(farHolder);
    delete menu;
    EXPECT_EQ(owner.Heard, (std::vector<std::string>{"insert Menu", "remove Menu"}));
    EXPECT_TRUE(sibling->Heard.empty());
    EXPECT_TRUE(elsewhere.Heard.empty());
    EXPECT_EQ(holder->Watched, nullptr);
    EXPECT_EQ(farHolder->Watched, nullptr);

    // A reference given up is no longer told of the end.
    auto* other = new TComponent(&owner);
    // Set by hand, since FreeNotification only asks for the message and does not touch Watched.
    farHolder->Watched = other;
    other->FreeNotification(farHolder);
    other->RemoveFreeNotification(farHolder);
    delete other;
    // The old address is still there because no opRemove reached farHolder; it is only compared,
    // not followed.
    EXPECT_EQ(farHolder->Watched, other);
}

TEST(Component, OwnedComponentsKeepTheirOrderAndPositionsThroughRemovalsAnywhere) {
    TComponent owner(nullptr);
    std::vector<TComponent*> model;
    for (int i = 0; i < 200; ++i)
        model.push_back(new TComponent(&owner));
    // First, last, middle, and a run from the front as a loader moving components away makes.
    std::vector<TComponent*> gone = {model.front(), model.back(), model[100]};
    // Index 0 is already in the list, so the run starts at 1. With the three above, 82 components
    // move and 118 stay.
    for (int i = 1; i < 80; ++i)
        gone.push_back(model[i]);
    TComponent elsewhere(nullptr);
    for (TComponent* c : gone) {
        elsewhere.InsertComponent(c);
        // Erasing by value keeps the order of the rest, which is the order the owner must keep as
        // well.
        std::erase(model, c);
        ASSERT_EQ(owner.ComponentCount(), static_cast<int>(model.size()));
        // Every 17th position is enough: a wrong shift after a removal moves all later positions,
        // and checking each one 82 times would add little.
        for (std::size_t i = 0; i < model.size(); i += 17) {
            EXPECT_EQ(owner.Components(static_cast<int>(i)), model[i]);
            EXPECT_EQ(owner.ComponentIndex(model[i]), static_cast<int>(i));
        }
        EXPECT_EQ(owner.ComponentIndex(c), -1);
    }
    EXPECT_EQ(elsewhere.Components(0), gone.front());
    // Arrivals are appended in the order they were moved, so the last of the 82 is at 81.
    EXPECT_EQ(elsewhere.ComponentIndex(gone.back()), static_cast<int>(gone.size()) - 1);
    EXPECT_THROW(owner.Components(owner.ComponentCount()), std::out_of_range);
    EXPECT_THROW(owner.Components(-1), std::out_of_range);
}

// What an owned component sees of its owner's token while the owner destroys it.
class TTokenProbe : public TComponent {
public:
    // Takes the token while the owner is alive and holds it weakly, so that the probe itself does
    // not keep it from expiring.
    TTokenProbe(TComponent* owner, bool* ownerAliveAtEnd)
        : TComponent(owner), FOwnerToken(owner->AliveToken()), FOwnerAliveAtEnd(ownerAliveAtEnd) {}
    // Writes to a bool of the test, as the probe is gone by the time the result is checked.
    ~TTokenProbe() override { *FOwnerAliveAtEnd = !FOwnerToken.expired(); }

private:
    std::weak_ptr<const bool> FOwnerToken;
    bool* FOwnerAliveAtEnd;
};

TEST(Component, TheAliveTokenExpiresAsDestructionBegins) {
    // Starts as true, so the false expected at the end can only come from the probe's destructor.
    bool ownerAliveAtEnd = true;
    auto* owner = new TComponent(nullptr);
    new TTokenProbe(owner, &ownerAliveAtEnd);
    const std::weak_ptr<const bool> token = owner->AliveToken();
    EXPECT_FALSE(token.expired());
    delete owner;
    EXPECT_TRUE(token.expired());
    EXPECT_FALSE(ownerAliveAtEnd); // already gone for what the owner destroys
}

TEST(Component, PublishedMethodsAreFoundAndNamedIgnoringCase) {
    TRoot root(nullptr);
    root.PublishMethod("ZarnButton1BtnTopClick", &TRoot::OnSomething);
    root.PublishMethod("PairHandler", &TRoot::OnPair);

    const TMethod m = root.MethodAddress("zarnbutton1btntopclick");
    ASSERT_TRUE(m.Assigned());
    // The lookup used lower case, but the answer is the name as it was published.
    EXPECT_EQ(root.MethodName(m), "ZarnButton1BtnTopClick");
    // Turns the method back into an event and calls it with root as the sender, which shows that
    // the address leads to this object's OnSomething.
    TNotifyEvent::FromMethod(m)(&root);
    EXPECT_EQ(root.Senders, (std::vector<TObject*>{&root}));

    EXPECT_FALSE(root.MethodAddress("Missing").Assigned());
    EXPECT_EQ(root.MethodName(TMethod{}), "");
    // The same member of another object is not this root's method.
    TRoot other(nullptr);
    // Both methods share their code, so MethodName has to compare the object as well.
    EXPECT_EQ(root.MethodName(TNotifyEvent::Of(&other, &TRoot::OnSomething).ToMethod()), "");
}

// A host that knows handler names only from a form file binds them all to printers.
class THostRoot : public TComponent {
public:
    using TComponent::TComponent;
    struct TPrinter : TNamedHandler {
        std::string Name;
        std::vector<std::string>* Out = nullptr;
        void Invoke(TObject* sender) override {
            // A sender that is null or no component gives a null cast and is printed as "?".
            auto* c = dynamic_cast<TComponent*>(sender);
            Out->push_back(Name + " " + (c ? c->Name() : "?"));
        }
    };
    TMethod MethodAddress(std::string_view name) const override {
        // Methods handed out earlier point at their printers, and a deque leaves its elements in
        // place when it grows at the end, where a vector could move them. Asking twice for a name
        // makes two printers.
        auto& p = FPrinters.emplace_back();
        p.Name = std::string(name);
        p.Out = &Lines;
        return TMethod::OfHandler(&p);
    }
    std::string MethodName(const TMethod& m) const override {
        // A printer is recognised by its address, so a method bound elsewhere gets an empty name
        // even if its handler prints the same.
        for (const auto& p : FPrinters)
            if (m.Handler == &p) return p.Name;
        return {};
    }
    // Mutable because MethodAddress is const and yet gives each printer a pointer to write
    // through.
    mutable std::vector<std::string> Lines;

private:
    mutable std::deque<TPrinter> FPrinters;
};

TEST(Component, HostsCanBindNamesTheyOnlyKnowAtRunTime) {
    THostRoot root(nullptr);
    auto* button = new TComponent(&root);
    button->SetName("ZarnButton1");
    // The event keeps only a pointer to the printer, so root has to outlive it.
    const TNotifyEvent event = TNotifyEvent::FromMethod(root.MethodAddress("TopClick"));
    event(button);
    EXPECT_EQ(root.Lines, (std::vector<std::string>{"TopClick ZarnButton1"}));
    EXPECT_EQ(root.MethodName(event.ToMethod()), "TopClick");
}

} // namespace
