// SPDX-License-Identifier: MIT
#pragma once
// Published properties: what the form reader, the form writer and the designer see of a class.
// The store of the classes and their registration are the class registry's (ClassRegistry.h).
//
// Every class has one TClassInfo, or answers with its parent's. It lists the class's own published
// properties in declaration order; Properties() puts the inherited ones first. Each property knows
// its type kind, reads and writes itself on any instance through TObject*, says whether it is
// stored for a given instance, and may carry a default ordinal: a writer of form files writes a
// property when IsStored() holds and the value differs from the default (a property without a
// default is always written when stored).
//
// Accessors by kind (the others are empty):
//   Integer, Enumeration, Set, Boolean, Color, Cursor   GetOrd / SetOrd (int64)
//   String                                             GetStr / SetStr
//   Class, Component                                   GetObj / SetObj
//   Method                                             GetMethod / SetMethod (TMethod)
#include "platform/components/Errors.h"
#include "platform/components/MethodEvent.h"
#include "platform/components/Object.h"
#include "platform/components/Set.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class TComponent;
class TPersistent;

// Case-insensitive comparison of identifiers, as the component model compares all names.
bool SameText(std::string_view a, std::string_view b);

enum class TTypeKind {
    Integer,     // signed integer
    Enumeration, // ordinal of Enum
    Set,         // bit n set for element n of Enum
    Boolean,     // 0 or 1
    String,
    Color,     // TColor; written by its identifier (clBtnFace) where Idents() has one
    Cursor,    // TCursor; written by its identifier (crDrag) where Idents() has one
    Class,     // a persistent sub-object owned by the instance (Font, Glyphs, a TBitmap)
    Component, // a reference to another component (PopupMenu), written by name; may be nil
    Method,    // an event, written as the name of a method of the root
};

// The identifiers of an enumeration, by ordinal from 0.
struct TEnumInfo {
    std::string TypeName;
    std::vector<std::string> Names;

    const std::string* NameOf(std::int64_t ordinal) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const; // case-insensitive
};

// Named values of an integer type, such as the colour and cursor constants.
struct TIdentMap {
    std::string TypeName;
    std::vector<std::pair<std::int64_t, std::string>> Entries;

    const std::string* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const; // case-insensitive
};

// Makes the identifiers of an integer type known by its type name; a later map replaces it.
void RegisterIntegerIdents(TIdentMap map);
const TIdentMap* FindIntegerIdents(std::string_view typeName);

enum class TStoredKind { Always, Never, Predicate };

class TClassInfo;

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::Integer;
    std::string TypeName;                      // "Integer", "TCaption", "TColor", "TNotifyEvent"
    const TEnumInfo* Enum = nullptr;           // Enumeration, Set: the (element) enumeration
    const TClassInfo* PropClass = nullptr;     // Class, Component: the declared class
    const std::type_info* EventType = nullptr; // Method: the TMethodEvent type

    std::function<std::int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, std::int64_t)> SetOrd;
    std::function<std::string(const TObject*)> GetStr;
    std::function<void(TObject*, const std::string&)> SetStr;
    std::function<TObject*(const TObject*)> GetObj;
    // Class: copies the given object's values into the owned one. Component: sets the reference.
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<TMethod(const TObject*)> GetMethod;
    // Raises EConvertError for a method taken from an event of another signature.
    std::function<void(TObject*, const TMethod&)> SetMethod;

    TStoredKind Stored = TStoredKind::Always;
    std::function<bool(const TObject*)> StoredIf;
    std::optional<std::int64_t> Default;

    bool IsStored(const TObject* instance) const;
    bool IsOrdinal() const;
    // The identifiers of Cursor values and of any integer type that registered some. Colours
    // have theirs in ColorToIdent and IdentToColor (platform/graphics/Color.h).
    const TIdentMap* Idents() const { return FindIntegerIdents(TypeName); }

    TPropInfo& WithDefault(std::int64_t value) {
        Default = value;
        return *this;
    }
    TPropInfo& StoredNever() {
        Stored = TStoredKind::Never;
        StoredIf = nullptr;
        return *this;
    }
    template <typename T, typename Pred> TPropInfo& StoredWhen(Pred pred);
};

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

class TClassInfo {
public:
    // Defines the class information of one class, once, in the class store (ClassRegistry.h); a
    // second definition of a name raises EPropertyError. The class belongs to the module whose
    // code calls Define, and lives until that module is unloaded (UnregisterModuleClasses) or the
    // program ends.
    static TClassInfo& Define(std::string name, const TClassInfo* parent,
                              TComponentFactory factory = nullptr);
    // Not copied: the list Properties() keeps points into the class's own properties.
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    const TComponentFactory& Factory() const { return FFactory; }
    // Where the defining module is mapped, as TLibModule::Instance names it; null when unknown.
    const void* Module() const { return FModule; }
    bool InheritsFrom(const TClassInfo& other) const;

    // Appends a published property; a name already published by the class or its parents
    // raises EPropertyError.
    TPropInfo& Publish(TPropInfo prop);

    // Inherited properties first, each class's in declaration order.
    const std::vector<const TPropInfo*>& Properties() const;
    const TPropInfo* FindProperty(std::string_view name) const; // case-insensitive

private:
    TClassInfo(std::string name, const TClassInfo* parent, TComponentFactory factory,
               const void* module);

    std::string FName;
    const TClassInfo* FParent;
    TComponentFactory FFactory;
    const void* FModule;
    std::deque<TPropInfo> FOwn;
    // Properties() as last asked for: every reader of a component walks them, and classes only
    // ever add properties, so the list is good while its length is their number.
    mutable std::vector<const TPropInfo*> FAll;
};

template <typename T> TComponentFactory ComponentFactory() {
    return [](TComponent* owner) -> TComponent* { return new T(owner); };
}

// ---- Typed construction of property entries ------------------------------------------------
// Getters and setters are anything std::invoke takes: member function pointers, data member
// pointers (getters only) or lambdas on T.
namespace published {

template <typename T> const T& Self(const TObject* o) {
    auto* t = dynamic_cast<const T*>(o);
    if (!t) throw EPropertyError("Property applied to an object of another class");
    return *t;
}
template <typename T> T& Self(TObject* o) {
    auto* t = dynamic_cast<T*>(o);
    if (!t) throw EPropertyError("Property applied to an object of another class");
    return *t;
}

template <typename V> struct TIsSet : std::false_type {};
template <typename E> struct TIsSet<TSet<E>> : std::true_type {};

template <typename V> std::int64_t ToOrdinal(const V& v) {
    if constexpr (TIsSet<V>::value)
        return static_cast<std::int64_t>(v.Bits());
    else if constexpr (std::is_enum_v<V>)
        return static_cast<std::int64_t>(static_cast<std::underlying_type_t<V>>(v));
    else
        return static_cast<std::int64_t>(v);
}
template <typename V> V FromOrdinal(std::int64_t n) {
    if constexpr (TIsSet<V>::value)
        return V::FromBits(static_cast<std::uint32_t>(n));
    else if constexpr (std::is_same_v<V, bool>)
        return n != 0;
    else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(static_cast<std::underlying_type_t<V>>(n));
    else
        return static_cast<V>(n);
}

template <typename T, typename Get>
using TValueOf = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;

template <typename T, typename Get, typename Setter>
TPropInfo Ordinal(std::string name, TTypeKind kind, std::string typeName, Get get, Setter set) {
    using V = TValueOf<T, Get>;
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.TypeName = std::move(typeName);
    p.GetOrd = [get](const TObject* o) { return ToOrdinal<V>(std::invoke(get, Self<T>(o))); };
    p.SetOrd = [set](TObject* o, std::int64_t n) {
        std::invoke(set, Self<T>(o), FromOrdinal<V>(n));
    };
    return p;
}

template <typename T, typename Get, typename Setter>
TPropInfo Integer(std::string name, Get get, Setter set, std::string typeName = "Integer") {
    return Ordinal<T>(std::move(name), TTypeKind::Integer, std::move(typeName), get, set);
}
template <typename T, typename Get, typename Setter>
TPropInfo Boolean(std::string name, Get get, Setter set) {
    return Ordinal<T>(std::move(name), TTypeKind::Boolean, "Boolean", get, set);
}
template <typename T, typename Get, typename Setter>
TPropInfo Color(std::string name, Get get, Setter set) {
    return Ordinal<T>(std::move(name), TTypeKind::Color, "TColor", get, set);
}
template <typename T, typename Get, typename Setter>
TPropInfo Cursor(std::string name, Get get, Setter set) {
    return Ordinal<T>(std::move(name), TTypeKind::Cursor, "TCursor", get, set);
}
template <typename T, typename Get, typename Setter>
TPropInfo Enumeration(std::string name, const TEnumInfo& info, Get get, Setter set) {
    TPropInfo p = Ordinal<T>(std::move(name), TTypeKind::Enumeration, info.TypeName, get, set);
    p.Enum = &info;
    return p;
}
template <typename T, typename Get, typename Setter>
TPropInfo SetOf(std::string name, std::string typeName, const TEnumInfo& elements, Get get,
                Setter set) {
    TPropInfo p = Ordinal<T>(std::move(name), TTypeKind::Set, std::move(typeName), get, set);
    p.Enum = &elements;
    return p;
}

template <typename T, typename Get, typename Setter>
TPropInfo String(std::string name, Get get, Setter set, std::string typeName = "string") {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TTypeKind::String;
    p.TypeName = std::move(typeName);
    p.GetStr = [get](const TObject* o) { return std::string(std::invoke(get, Self<T>(o))); };
    p.SetStr = [set](TObject* o, const std::string& s) { std::invoke(set, Self<T>(o), s); };
    return p;
}

namespace detail {
template <typename T, typename C, typename Get, typename Setter>
TPropInfo ObjectProperty(std::string name, TTypeKind kind, const TClassInfo* cls, Get get,
                         Setter set) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.TypeName = cls ? cls->Name() : std::string();
    p.PropClass = cls;
    p.GetObj = [get](const TObject* o) -> TObject* {
        return const_cast<TObject*>(static_cast<const TObject*>(std::invoke(get, Self<T>(o))));
    };
    p.SetObj = [set](TObject* o, TObject* value) {
        C* typed = nullptr;
        if (value) {
            typed = dynamic_cast<C*>(value);
            if (!typed) throw EPropertyError("Invalid property value");
        }
        std::invoke(set, Self<T>(o), typed);
    };
    return p;
}
} // namespace detail

// A sub-object of class C; the setter copies, it never adopts the given object.
template <typename T, typename C, typename Get, typename Setter>
TPropInfo Object(std::string name, const TClassInfo* cls, Get get, Setter set) {
    return detail::ObjectProperty<T, C>(std::move(name), TTypeKind::Class, cls, get, set);
}
// A reference to a component of class C, or nil.
template <typename T, typename C, typename Get, typename Setter>
TPropInfo Reference(std::string name, const TClassInfo* cls, Get get, Setter set) {
    return detail::ObjectProperty<T, C>(std::move(name), TTypeKind::Component, cls, get, set);
}

template <typename T, typename Get, typename Setter>
TPropInfo Event(std::string name, std::string typeName, Get get, Setter set) {
    using E = TValueOf<T, Get>;
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = TTypeKind::Method;
    p.TypeName = std::move(typeName);
    p.EventType = &typeid(E);
    p.GetMethod = [get](const TObject* o) { return std::invoke(get, Self<T>(o)).ToMethod(); };
    p.SetMethod = [set](TObject* o, const TMethod& m) {
        std::invoke(set, Self<T>(o), E::FromMethod(m));
    };
    return p;
}

// An event published straight from its field.
template <typename T, typename E>
TPropInfo Event(std::string name, std::string typeName, E T::*field) {
    return Event<T>(std::move(name), std::move(typeName), field,
                    [field](T& t, const E& e) { t.*field = e; });
}

} // namespace published

template <typename T, typename Pred> TPropInfo& TPropInfo::StoredWhen(Pred pred) {
    Stored = TStoredKind::Predicate;
    StoredIf = [pred](const TObject* o) { return static_cast<bool>(pred(published::Self<T>(o))); };
    return *this;
}
