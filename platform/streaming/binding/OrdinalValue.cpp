// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/OrdinalValue.h"

#include "platform/graphics/Color.h"
#include "platform/streaming/format/FormErrors.h"

#include <limits>
#include <vector>

namespace {

[[noreturn]] void Fault(EOrdinalValueError::TFault fault, const std::string& reason = "") {
    throw EOrdinalValueError(fault, reason);
}

std::int64_t IntegerOf(const TPropInfo& p, const TFormValue& v) {
    if (v.Kind == TFormValueKind::Integer) {
        const std::int64_t high = p.Kind == TTypeKind::Color
                                      ? std::numeric_limits<std::uint32_t>::max()
                                      : std::numeric_limits<std::int32_t>::max();
        if (v.Integer < std::numeric_limits<std::int32_t>::min() || v.Integer > high)
            Fault(EOrdinalValueError::OutOfRange);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.Integer));
    }
    if (v.Kind != TFormValueKind::Ident) Fault(EOrdinalValueError::WrongKind);
    if (p.Kind == TTypeKind::Color) {
        TColor color;
        if (IdentToColor(v.Text, color)) return color;
    }
    if (const TIdentMap* map = p.Idents())
        if (const auto value = map->ValueOf(v.Text)) return *value;
    Fault(EOrdinalValueError::NoSuchName, v.Text + " is not a value of " + p.TypeName);
}

std::int64_t EnumerationOf(const TPropInfo& p, const TFormValue& v) {
    if (v.Kind != TFormValueKind::Ident) Fault(EOrdinalValueError::WrongKind);
    const auto ordinal = p.Enum ? p.Enum->ValueOf(v.Text) : std::nullopt;
    if (!ordinal)
        Fault(EOrdinalValueError::NoSuchName, v.Text + " is not a value of " + p.TypeName);
    return *ordinal;
}

std::int64_t SetOf(const TPropInfo& p, const TFormValue& v) {
    if (v.Kind != TFormValueKind::Set) Fault(EOrdinalValueError::WrongKind);
    std::int64_t bits = 0;
    for (const std::string& name : v.Names) {
        const auto ordinal = p.Enum ? p.Enum->ValueOf(name) : std::nullopt;
        if (!ordinal || *ordinal >= 32)
            Fault(EOrdinalValueError::NoSuchName, name + " is not an element of " + p.TypeName);
        bits |= std::int64_t{1} << *ordinal;
    }
    return bits;
}

} // namespace

const char* ExpectedValueOf(TTypeKind kind) {
    switch (kind) {
    case TTypeKind::Integer:
        return "an integer";
    case TTypeKind::Enumeration:
        return "one of its identifiers";
    case TTypeKind::Set:
        return "a set such as [a, b]";
    case TTypeKind::Boolean:
        return "True or False";
    case TTypeKind::String:
        return "a string such as 'text'";
    case TTypeKind::Color:
        return "a colour";
    case TTypeKind::Cursor:
        return "a cursor";
    case TTypeKind::Class:
        return "its sub-properties";
    case TTypeKind::Component:
        return "a component name";
    case TTypeKind::Method:
        return "a method name";
    }
    return "a value";
}

const char* FormValueKindName(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer:
        return "an integer";
    case TFormValueKind::Extended:
    case TFormValueKind::Single:
    case TFormValueKind::Currency:
    case TFormValueKind::Date:
        return "a float";
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Ident:
        return "an identifier";
    case TFormValueKind::Boolean:
        return "a boolean";
    case TFormValueKind::Binary:
        return "binary data";
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::Nil:
        return "nil";
    case TFormValueKind::List:
        return "a list";
    case TFormValueKind::Collection:
        return "a collection";
    }
    return "a value";
}

TFormValue OrdinalFormValue(const TPropInfo& p, std::int64_t v, const std::string& property) {
    switch (p.Kind) {
    case TTypeKind::Boolean:
        return TFormValue::OfBoolean(v != 0);
    case TTypeKind::Enumeration:
        if (const std::string* ident = p.Enum ? p.Enum->NameOf(v) : nullptr)
            return TFormValue::OfIdent(*ident);
        RefuseFormItem(property + " holds " + std::to_string(v) + ", which is no value of " +
                       p.TypeName);
    case TTypeKind::Set: {
        std::vector<std::string> names;
        for (int bit = 0; bit < 64; ++bit) {
            if (!((static_cast<std::uint64_t>(v) >> bit) & 1)) continue;
            const std::string* ident = p.Enum ? p.Enum->NameOf(bit) : nullptr;
            if (!ident)
                RefuseFormItem(property + " holds element " + std::to_string(bit) + ", which " +
                               p.TypeName + " has no name for");
            names.push_back(*ident);
        }
        return TFormValue::OfSet(names);
    }
    case TTypeKind::Color: {
        std::string ident;
        if (ColorToIdent(static_cast<TColor>(v), ident)) return TFormValue::OfIdent(ident);
        break;
    }
    default:
        break;
    }
    if (const TIdentMap* map = p.Idents())
        if (const std::string* ident = map->NameOf(v)) return TFormValue::OfIdent(*ident);
    return TFormValue::OfInteger(v);
}

bool FormValueBoolean(const TFormValue& v) {
    if (v.Kind == TFormValueKind::Boolean) return v.Boolean;
    // Some files spell them as identifiers.
    if (v.Kind == TFormValueKind::Ident && SameText(v.Text, "True")) return true;
    if (v.Kind == TFormValueKind::Ident && SameText(v.Text, "False")) return false;
    Fault(EOrdinalValueError::WrongKind);
}

std::int64_t FormValueOrdinal(const TPropInfo& p, const TFormValue& v) {
    switch (p.Kind) {
    case TTypeKind::Boolean:
        return FormValueBoolean(v) ? 1 : 0;
    case TTypeKind::Enumeration:
        return EnumerationOf(p, v);
    case TTypeKind::Set:
        return SetOf(p, v);
    default:
        return IntegerOf(p, v);
    }
}
