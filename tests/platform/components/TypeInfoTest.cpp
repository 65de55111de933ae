// SPDX-License-Identifier: MIT
#include "platform/components/TypeInfo.h"

#include "platform/components/ClassRegistry.h"
#include "platform/components/Component.h"
#include "platform/components/Errors.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Property accessors handle the value as an ordinal, here 0, 1 and 2. The order must stay the same
// as the list of names in ShapeInfo.
enum TShape : unsigned char { shSquare, shRound, shStar };
// The ordinal is the bit number inside the set: sdLeft is 1, sdTop 2, sdRight 4 and sdBottom 8.
enum TSideElem { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSideElem>;

// A name's place in the list is its ordinal, so NameOf(2) gives "shStar". The local static gives
// the table one fixed address, which KindsAndTypeNames compares with the one the property holds.
const TEnumInfo& ShapeInfo() {
    static const TEnumInfo info{"TShape", {"shSquare", "shRound", "shStar"}};
    return info;
}
const TEnumInfo& SideInfo() {
    static const TEnumInfo info{"TSideElem", {"sdLeft", "sdTop", "sdRight", "sdBottom"}};
    return info;
}

// Has no ClassInfo of its own and so answers with that of TPersistent;
// ObjectsAreNamedByTheirClassInformation depends on this.
class TSub : public TPersistent {
public:
    int Value = 0;
};

class TSample : public TComponent {
public:
    explicit TSample(TComponent* owner) : TComponent(owner) {}
    // Virtual, so code holding a plain TObject pointer still gets the table of the actual class.
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    int Count() const { return FCount; }
    void SetCount(int v) { FCount = v; }
    TShape Shape() const { return FShape; }
    void SetShape(TShape v) { FShape = v; }
    TSides Sides() const { return FSides; }
    void SetSides(TSides v) { FSides = v; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool v) { FFlag = v; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& v) { FText = v; }
    // The object is created with the sample and stays the same one; writing the property changes
    // its contents, not this pointer.
    TSub* Sub() const { return FSub.get(); }
    // Copies, never adopts.
    void SetSub(const TSub* v) { FSub->Value = v->Value; }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* v) { FLink = v; }

    // A public data member, because the event is published through a pointer to the member itself
    // and not through a reader and a writer.
    TNotifyEvent OnChange;

private:
    int FCount = 0;
    // Ordinal 1, the same as the default published for Shape. The two are written down separately
    // and have to be changed together, as for Sides and Flag.
    TShape FShape = shRound;
    TSides FSides{sdLeft, sdTop};
    bool FFlag = true;
    std::string FText;
    std::unique_ptr<TSub> FSub = std::make_unique<TSub>();
    // A reference to a component that lives elsewhere; the sample does not own it.
    TComponent* FLink = nullptr;
};

// The table is built on the first call and the same one is returned afterwards. The local static
// makes the lambda run once, which matters because defining the name a second time throws. Asking
// for the parent's table inside the lambda makes sure that it exists first.
const TClassInfo& TSample::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TSample;
        // The factory is what later lets CreateComponent make a TSample from the table alone.
        TClassInfo& c =
            TClassInfo::Define("TSample", &TComponent::StaticClassInfo(), ComponentFactory<T>());
        c.Publish(Integer<T>("Count", &T::Count, &T::SetCount));
        c.Publish(Enumeration<T>("Shape", ShapeInfo(), &T::Shape, &T::SetShape)).WithDefault(1);
        // 3 is sdLeft and sdTop together: 1 + 2, matching the initial FSides.
        c.Publish(SetOf<T>("Sides", "TSides", SideInfo(), &T::Sides, &T::SetSides)).WithDefault(3);
        // The stored rule looks at Count and not at Flag, so a test can switch it by setting
        // Count.
        c.Publish(Boolean<T>("Flag", &T::Flag, &T::SetFlag))
            .WithDefault(1)
            .StoredWhen<T>([](const T& t) { return t.Count() > 0; });
        c.Publish(String<T>("Text", &T::Text, &T::SetText)).StoredNever();
        // Without class information for TSub the property's type name is empty, as
        // KindsAndTypeNames expects.
        c.Publish(Object<T, TSub>("Sub", nullptr, &T::Sub, &T::SetSub));
        // The class information given here supplies the type name "TComponent".
        c.Publish(Reference<T, TComponent>("Link", &TComponent::StaticClassInfo(), &T::Link,
                                           &T::SetLink));
        c.Publish(Event<T>("OnChange", "TNotifyEvent", &T::OnChange));
        return c;
    }();
    return info;
}

class TSampleChild : public TSample {
public:
    using TSample::TSample;
    // Without this override a child object would report the table of TSample, and Extra could not
    // be found through it.
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo& info = []() -> const TClassInfo& {
            // Only Extra is published here; the other properties come from the parent named in the
            // definition.
            TClassInfo& c = TClassInfo::Define("TSampleChild", &TSample::StaticClassInfo(),
                                               ComponentFactory<TSampleChild>());
            c.Publish(published::Integer<TSampleChild>("Extra", &TSampleChild::Extra,
                                                       &TSampleChild::SetExtra));
            return c;
        }();
        return info;
    }
    int Extra() const { return FExtra; }
    void SetExtra(int v) { FExtra = v; }

private:
    int FExtra = 0;
};

std::vector<std::string> Names(const TClassInfo& info) {
    std::vector<std::string> names;
    for (const TPropInfo* p : info.Properties())
        names.push_back(p->Name);
    return names;
}

// Name and Tag come from TComponent, the next eight from TSample, and Extra comes last. The
// ancestry check climbs two steps, from TSampleChild over TSample to TComponent, and does not hold
// in the other direction.
TEST(TypeInfo, PropertiesListInheritedOnesFirstInDeclarationOrder) {
    EXPECT_EQ(Names(TSampleChild::StaticClassInfo()),
              (std::vector<std::string>{"Name", "Tag", "Count", "Shape", "Sides", "Flag", "Text",
                                        "Sub", "Link", "OnChange", "Extra"}));
    EXPECT_TRUE(TSampleChild::StaticClassInfo().InheritsFrom(TComponent::StaticClassInfo()));
    EXPECT_FALSE(TSample::StaticClassInfo().InheritsFrom(TSampleChild::StaticClassInfo()));
}

TEST(TypeInfo, PropertiesPublishedAfterTheListWasAskedForJoinIt) {
    TClassInfo& parent = TClassInfo::Define("TLatePublisher", &TComponent::StaticClassInfo());
    TClassInfo& child = TClassInfo::Define("TLatePublisherChild", &parent);
    child.Publish(published::Integer<TSample>("Own", &TSample::Count, &TSample::SetCount));
    EXPECT_EQ(Names(child), (std::vector<std::string>{"Name", "Tag", "Own"}));
    parent.Publish(published::Integer<TSample>("Late", &TSample::Count, &TSample::SetCount));
    EXPECT_EQ(Names(child), (std::vector<std::string>{"Name", "Tag", "Late", "Own"}));
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"Name", "Tag", "Late"}));
}

TEST(TypeInfo, KindsAndTypeNames) {
    const TClassInfo& c = TSample::StaticClassInfo();
    struct TCase {
        const char* Name;
        TTypeKind Kind;
        const char* TypeName;
    } cases[] = {
        {"Name", TTypeKind::String, "TComponentName"},
        {"Tag", TTypeKind::Integer, "Longint"},
        {"Count", TTypeKind::Integer, "Integer"},
        {"Shape", TTypeKind::Enumeration, "TShape"},
        {"Sides", TTypeKind::Set, "TSides"},
        {"Flag", TTypeKind::Boolean, "Boolean"},
        {"Text", TTypeKind::String, "string"},
        {"Sub", TTypeKind::Class, ""},
        {"Link", TTypeKind::Component, "TComponent"},
        {"OnChange", TTypeKind::Method, "TNotifyEvent"},
    };
    for (const TCase& tc : cases) {
        const TPropInfo* p = c.FindProperty(tc.Name);
        // Stops the test if the name is unknown, since the next lines dereference p.
        ASSERT_NE(p, nullptr) << tc.Name;
        EXPECT_EQ(p->Kind, tc.Kind) << tc.Name;
        EXPECT_EQ(p->TypeName, tc.TypeName) << tc.Name;
    }
    // Compares addresses: the property refers to the very table it was published with.
    EXPECT_EQ(c.FindProperty("Shape")->Enum, &ShapeInfo());
    EXPECT_EQ(c.FindProperty("Sides")->Enum, &SideInfo());
    EXPECT_EQ(*c.FindProperty("OnChange")->EventType, typeid(TNotifyEvent));
    // Lookup ignores case and answers an unknown name with nullptr instead of throwing.
    EXPECT_EQ(c.FindProperty("sHaPe"), c.FindProperty("Shape"));
    EXPECT_EQ(c.FindProperty("Missing"), nullptr);
}

// Writes through the table and checks with the object's own getters, then reads back through the
// table, so that a fault in one direction cannot hide one in the other.
TEST(TypeInfo, OrdinalAndStringAccessWorkOnTheErasedObject) {
    TSample s(nullptr);
    TObject* o = &s;
    const TClassInfo& c = *o->ClassInfo();

    c.FindProperty("Count")->SetOrd(o, -42);
    // ValueOf finds the name in any case and gives 2. It returns an optional, so the dereference
    // needs a name that exists.
    c.FindProperty("Shape")->SetOrd(o, *ShapeInfo().ValueOf("SHSTAR"));
    // Bits 2 and 3, 4 + 8 = 12, which GetOrd has to return below.
    c.FindProperty("Sides")->SetOrd(o, (1 << sdRight) | (1 << sdBottom));
    c.FindProperty("Flag")->SetOrd(o, 0);
    c.FindProperty("Text")->SetStr(o, "hello");
    c.FindProperty("Name")->SetStr(o, "Sample1");

    EXPECT_EQ(s.Count(), -42);
    EXPECT_EQ(s.Shape(), shStar);
    EXPECT_EQ(s.Sides(), (TSides{sdRight, sdBottom}));
    EXPECT_FALSE(s.Flag());
    EXPECT_EQ(s.Text(), "hello");
    EXPECT_EQ(s.Name(), "Sample1");

    EXPECT_EQ(c.FindProperty("Count")->GetOrd(o), -42);
    EXPECT_EQ(c.FindProperty("Shape")->GetOrd(o), 2);
    EXPECT_EQ(c.FindProperty("Sides")->GetOrd(o), 12);
    EXPECT_EQ(c.FindProperty("Flag")->GetOrd(o), 0);
    EXPECT_EQ(c.FindProperty("Text")->GetStr(o), "hello");
    EXPECT_EQ(*ShapeInfo().NameOf(c.FindProperty("Shape")->GetOrd(o)), "shStar");
}

// A TComponent is not a TSample, so there is no Count to reach. Reading and writing both check the
// object's class first and throw.
TEST(TypeInfo, AccessorsRefuseObjectsOfAnotherClass) {
    TComponent plain(nullptr);
    const TPropInfo* count = TSample::StaticClassInfo().FindProperty("Count");
    EXPECT_THROW(count->GetOrd(&plain), EPropertyError);
    EXPECT_THROW(count->SetOrd(&plain, 1), EPropertyError);
}

TEST(TypeInfo, SubObjectWriterCopiesAndReferenceWriterSetsOrClears) {
    TSample s(nullptr);
    const TClassInfo& c = TSample::StaticClassInfo();
    TSub given;
    given.Value = 9;
    // Kept to show that the write leaves the sample's own TSub in place and takes over just the
    // value 9.
    TSub* own = s.Sub();
    c.FindProperty("Sub")->SetObj(&s, &given);
    EXPECT_EQ(s.Sub(), own);
    EXPECT_EQ(own->Value, 9);
    EXPECT_EQ(c.FindProperty("Sub")->GetObj(&s), own);

    TComponent other(nullptr);
    c.FindProperty("Link")->SetObj(&s, &other);
    EXPECT_EQ(s.Link(), &other);
    // For a reference, nullptr is a legal value and clears the link.
    c.FindProperty("Link")->SetObj(&s, nullptr);
    EXPECT_EQ(s.Link(), nullptr);
    // A value of the wrong class is refused, not cast.
    EXPECT_THROW(c.FindProperty("Sub")->SetObj(&s, &other), EPropertyError);
}

TEST(TypeInfo, EventsAreSetFromRootMethodsAndReadBackForNaming) {
    struct TForm1 : TComponent {
        using TComponent::TComponent;
        void SampleChange(TObject* sender) { Senders.push_back(sender); }
        // Has one parameter more than a TNotifyEvent handler, to provoke the refusal below.
        void Pair(TObject*, int) {}
        std::vector<TObject*> Senders;
    } root(nullptr);
    root.PublishMethod("SampleChange", &TForm1::SampleChange);
    root.PublishMethod("Pair", &TForm1::Pair);
    auto* s = new TSample(&root);
    const TPropInfo* onChange = TSample::StaticClassInfo().FindProperty("OnChange");

    // The method is found in any case, but MethodName below returns the spelling it was published
    // with.
    onChange->SetMethod(s, root.MethodAddress("samplechange"));
    s->OnChange(s);
    EXPECT_EQ(root.Senders, (std::vector<TObject*>{s}));
    EXPECT_EQ(root.MethodName(onChange->GetMethod(s)), "SampleChange");

    // The method exists, yet its signature does not fit the event, so the assignment throws.
    EXPECT_THROW(onChange->SetMethod(s, root.MethodAddress("Pair")), EConvertError);
    // An empty TMethod takes the handler away.
    onChange->SetMethod(s, TMethod{});
    EXPECT_FALSE(s->OnChange.Assigned());
}

// A property with neither rule nor default, such as Count, is stored and has an empty Default.
// IsStored applies the stored rule alone: with Count at 1 it says yes for Flag, although Flag
// still has its default value.
TEST(TypeInfo, StoredRulesAndDefaults) {
    TSample s(nullptr);
    const TClassInfo& c = TSample::StaticClassInfo();
    EXPECT_TRUE(c.FindProperty("Count")->IsStored(&s));
    EXPECT_FALSE(c.FindProperty("Count")->Default.has_value());
    EXPECT_EQ(c.FindProperty("Shape")->Default, 1);
    EXPECT_EQ(c.FindProperty("Sides")->Default, 3);
    EXPECT_EQ(c.FindProperty("Flag")->Stored, TStoredKind::Predicate);
    EXPECT_FALSE(c.FindProperty("Flag")->IsStored(&s));
    s.SetCount(1);
    EXPECT_TRUE(c.FindProperty("Flag")->IsStored(&s));
    EXPECT_EQ(c.FindProperty("Text")->Stored, TStoredKind::Never);
    EXPECT_FALSE(c.FindProperty("Text")->IsStored(&s));
    EXPECT_TRUE(c.FindProperty("Tag")->IsOrdinal());
    EXPECT_FALSE(c.FindProperty("Text")->IsOrdinal());
}

TEST(TypeInfo, DefinitionsAndPropertyNamesAreUnique) {
    // Makes sure that TSample is defined before the next line tries the name again; run on its
    // own, this test would otherwise find the name free.
    const TClassInfo& sample = TSample::StaticClassInfo();
    EXPECT_THROW(TClassInfo::Define("tsample", nullptr), EPropertyError);
    EXPECT_EQ(FindClassInfo("TSAMPLE"), &sample);
    TClassInfo& fresh = TClassInfo::Define("TFreshForUniqueness", &TSample::StaticClassInfo());
    // A name the parent already publishes, in any case.
    EXPECT_THROW(
        fresh.Publish(published::Integer<TSample>("count", &TSample::Count, &TSample::SetCount)),
        EPropertyError);
    // The refused property does not undo the definition of the class.
    EXPECT_EQ(FindClassInfo("tfreshforuniqueness"), &fresh);
}

// The class name is the one in the class information; a class that defines none answers with its
// parent's.
TEST(TypeInfo, ObjectsAreNamedByTheirClassInformation) {
    TObject object;
    TSub sub;
    TSampleChild child(nullptr);
    const struct {
        const TObject* Object;
        const TClassInfo* Info;
        const char* Name;
    } cases[] = {{&object, &TObject::StaticClassInfo(), "TObject"},
                 {&sub, &TPersistent::StaticClassInfo(), "TPersistent"},
                 {&child, &TSampleChild::StaticClassInfo(), "TSampleChild"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.Object->ClassInfo(), c.Info) << c.Name;
        EXPECT_STREQ(c.Object->ClassName(), c.Name);
        // Compares pointers, where the line before compares the text.
        EXPECT_EQ(c.Object->ClassName(), c.Info->Name().c_str()) << "the very name, not a copy";
        // Finds classes by definition alone; none of them has to be registered for this.
        EXPECT_EQ(FindClassInfo(c.Name), c.Info);
    }
    EXPECT_TRUE(TPersistent::StaticClassInfo().InheritsFrom(TObject::StaticClassInfo()));
}

TEST(TypeInfo, EnumerationAndIdentifierLookupsIgnoreCase) {
    EXPECT_EQ(ShapeInfo().ValueOf("SHROUND"), 1);
    EXPECT_FALSE(ShapeInfo().ValueOf("shOval").has_value());
    // The valid ordinals are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(ShapeInfo().NameOf(3), nullptr);
    EXPECT_EQ(ShapeInfo().NameOf(-1), nullptr);

    // Unlike an enumeration, the numbers are given with their names, so they may have gaps and be
    // negative.
    RegisterIntegerIdents({"TSampleNumber", {{-12, "snDrag"}, {0, "snNone"}}});
    const TIdentMap* map = FindIntegerIdents("tsamplenumber");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(*map->NameOf(-12), "snDrag");
    // The result is an optional holding 0, which is different from no result.
    EXPECT_EQ(map->ValueOf("SNNONE"), 0);
    EXPECT_EQ(map->NameOf(5), nullptr);
    // A later map for the same type replaces the first.
    RegisterIntegerIdents({"TSampleNumber", {{1, "snOne"}}});
    // Looks the map up again, since the earlier pointer was taken before the replacement.
    EXPECT_EQ(FindIntegerIdents("TSampleNumber")->NameOf(-12), nullptr);
}

TEST(ClassRegistry, RegisteredClassesAreFoundAndCreatedByName) {
    // A class may be defined and still not be registered. GetClass then answers nullptr, while
    // FindClass throws.
    EXPECT_EQ(GetClass("TSampleChild"), nullptr);
    EXPECT_THROW(FindClass("TSampleChild"), EClassNotFound);
    RegisterClass(TSampleChild::StaticClassInfo());
    RegisterClass(TSampleChild::StaticClassInfo()); // a second time is ignored
    EXPECT_EQ(&FindClass("tsamplechild"), &TSampleChild::StaticClassInfo());

    TComponent owner(nullptr);
    TComponent* made = CreateComponent(FindClass("TSAMPLECHILD"), &owner);
    // Shows that the factory made the derived class, though CreateComponent returns a plain
    // TComponent pointer.
    EXPECT_NE(dynamic_cast<TSampleChild*>(made), nullptr);
    EXPECT_EQ(made->Owner(), &owner);

    // One call is enough, because the second registration was not counted.
    UnregisterClass(TSampleChild::StaticClassInfo());
    EXPECT_EQ(GetClass("TSampleChild"), nullptr);
}

TEST(ClassRegistry, AClassWithoutFactoryIsFoundButNotCreated) {
    // Defined without parent and without factory: enough to be registered and found, but
    // CreateComponent has nothing to make an object with and throws.
    TClassInfo& persistentOnly = TClassInfo::Define("TSamplePersistent", nullptr);
    RegisterClass(persistentOnly);
    EXPECT_EQ(GetClass("TSamplePersistent"), &persistentOnly);
    EXPECT_THROW(CreateComponent(persistentOnly, nullptr), EClassNotFound);
    UnregisterClass(persistentOnly);
}

} // namespace
