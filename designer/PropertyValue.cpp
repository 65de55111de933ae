// SPDX-License-Identifier: MIT
#include "designer/PropertyValue.h"

#include "designer/DesignErrors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/streaming/binding/LoadedForm.h"
#include "platform/streaming/format/TextForm.h"

#include <vector>

namespace {

// Turns dotted property paths and form-syntax text into checked writes on published properties,
// and property values back into text. ResolvePath finds the object and property a path names,
// ParseValueText reads typed text into a form value, ConvertValue checks that value against the
// target, and WriteValue stores the result. Converting writes nothing to the target, so a value
// can be refused before the object changes. PropertyValueText goes the other way and shares the
// form writer's syntax through FormValueText. Refusals raised here are EDesignError, with a
// message that names the property, path or text concerned.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        // For the last part dot is npos, so the count is huge and substr stops at the end of the
        // string. "Font.Size" gives substr(0, 4), then start 5 and the rest.
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // An empty path, a leading or trailing dot and a doubled dot each leave an empty part: "Font."
    // splits into "Font" and "".
    for (const std::string& part : parts)
        if (part.empty()) throw EDesignError("'" + path + "' is not a property path");
    return parts;
}

// last is inclusive and must be a valid index: for Font.Size, 0 gives "Font" and 1 gives
// "Font.Size".
std::string Prefix(const std::vector<std::string>& parts, std::size_t last) {
    std::string s = parts[0];
    for (std::size_t i = 1; i <= last; ++i)
        s += "." + parts[i];
    return s;
}

// As the writer writes it, but where the writer refuses a value its type has no name for, the
// property grid shows the number, or a set's named elements only.
TFormValue OrdinalValue(const TPropInfo& p, std::int64_t v) {
    try {
        return OrdinalFormValue(p, v, p.Name);
    } catch (const EFormFileError&) {
    }
    // Reached only when the writer refused the value. A set of 5 has bits 0 and 2; if only bit 0
    // has a name, the result lists that one element.
    if (p.Kind != TTypeKind::Set) return TFormValue::OfInteger(v);
    std::vector<std::string> names;
    for (int bit = 0; bit < 32; ++bit)
        if ((static_cast<std::uint64_t>(v) >> bit) & 1)
            if (const std::string* name = p.Enum ? p.Enum->NameOf(bit) : nullptr)
                names.push_back(*name);
    return TFormValue::OfSet(names);
}

// Being noreturn matters to the callers: they have no return or break after the call.
[[noreturn]] void WrongKind(const TPropInfo& p, const char* expected, const TFormValue& v) {
    throw EDesignError(p.Name + " takes " + expected + ", not " + FormValueKindName(v.Kind));
}

// Translates the reader's fault codes into messages that name the property.
std::int64_t OrdinalOf(const TPropInfo& p, const TFormValue& v) {
    try {
        return FormValueOrdinal(p, v);
    } catch (const EOrdinalValueError& e) {
        switch (e.Fault()) {
        case EOrdinalValueError::WrongKind:
            // WrongKind throws, so control does not run on into the next case.
            WrongKind(p, ExpectedValueOf(p.Kind), v);
        case EOrdinalValueError::OutOfRange:
            throw EDesignError(std::to_string(v.Integer) + " is out of range for " + p.Name);
        case EOrdinalValueError::NoSuchName:
            break;
        }
        throw EDesignError(e.what());
    }
}

// One element of a set is given as a Boolean, in or out, so the message asks for a Boolean
// although the property's own kind is Set.
bool SetElementOf(const TPropInfo& p, const TFormValue& v) {
    try {
        return FormValueBoolean(v);
    } catch (const EOrdinalValueError&) {
        WrongKind(p, ExpectedValueOf(TTypeKind::Boolean), v);
    }
}

TComponent* ComponentOf(const TPropInfo& p, const TFormValue& v, TComponent& root) {
    if (v.Kind == TFormValueKind::Nil) return nullptr;
    if (v.Kind != TFormValueKind::Ident) WrongKind(p, ExpectedValueOf(TTypeKind::Component), v);
    // The form itself may be referred to, so its own name is compared before the lookup by name.
    TComponent* target = SameText(v.Text, root.Name()) ? &root : root.FindComponent(v.Text);
    if (!target) throw EDesignError("there is no component named " + v.Text);
    // Without a PropClass any component is accepted; with one, a target that has no class
    // information is refused too.
    if (p.PropClass && !(target->ClassInfo() && target->ClassInfo()->InheritsFrom(*p.PropClass)))
        throw EDesignError(v.Text + " is no " + p.PropClass->Name());
    return target;
}

// nil gives an empty TMethod, which clears the event. Any other value must be an Ident whose text
// also passes IsIdentifier before the root is asked for the method.
TMethod MethodOf(const TPropInfo& p, const TFormValue& v, TComponent& root) {
    if (v.Kind == TFormValueKind::Nil) return {};
    if (v.Kind != TFormValueKind::Ident || !IsIdentifier(v.Text))
        WrongKind(p, ExpectedValueOf(TTypeKind::Method), v);
    return root.MethodAddress(v.Text);
}

// Fills just the one member of TPropertyValue that Write reads for the same target; the two must
// choose by the same rules.
TPropertyValue Convert(const TPropertyTarget& target, const TFormValue& v, TComponent& root) {
    const TPropInfo& p = *target.Prop;
    TPropertyValue out;
    // Tested before the property's kind, because Prop describes the whole set while the value is
    // for a single element.
    if (target.Element >= 0) {
        out.Ordinal = SetElementOf(p, v) ? 1 : 0;
        return out;
    }
    if (p.IsOrdinal()) {
        out.Ordinal = OrdinalOf(p, v);
        return out;
    }
    switch (p.Kind) {
    case TTypeKind::String:
        if (v.Kind != TFormValueKind::String) WrongKind(p, ExpectedValueOf(TTypeKind::String), v);
        out.Text = v.StringAsUtf8();
        break;
    // Both branches throw, so no converted value exists for a property of kind Class, and Write
    // has nothing to do for one.
    case TTypeKind::Class:
        if (IsBitmapProperty(p))
            throw EDesignError(p.Name + " is a bitmap: load a picture into it or clear it");
        throw EDesignError(p.Name + " is set through its sub-properties");
    case TTypeKind::Component:
        out.Component = ComponentOf(p, v, root);
        break;
    case TTypeKind::Method:
        out.Method = MethodOf(p, v, root);
        break;
    default:
        break;
    }
    return out;
}

void Write(const TPropertyTarget& target, const TPropertyValue& v) {
    const TPropInfo& p = *target.Prop;
    TObject* obj = target.Owner;
    if (target.Element >= 0) {
        // Other elements keep their state because the current bits are read and written back
        // whole. With bits 5, switching element 1 on gives 5 | 2 = 7, and switching element 0 off
        // gives 5 & ~1 = 4.
        const std::int64_t bit = std::int64_t{1} << target.Element;
        const std::int64_t bits = p.GetOrd(obj);
        p.SetOrd(obj, v.Ordinal ? bits | bit : bits & ~bit);
        return;
    }
    switch (p.Kind) {
    case TTypeKind::String:
        p.SetStr(obj, v.Text);
        return;
    case TTypeKind::Class:
        return;
    case TTypeKind::Component:
        p.SetObj(obj, v.Component);
        return;
    case TTypeKind::Method:
        p.SetMethod(obj, v.Method);
        return;
    default:
        p.SetOrd(obj, v.Ordinal);
        return;
    }
}

} // namespace

// For a set element this asks about the whole set's writer. A sub-property is judged by its own
// writer, not by that of the property holding the sub-object.
bool IsWritable(const TPropInfo& p) {
    switch (p.Kind) {
    case TTypeKind::String:
        return static_cast<bool>(p.SetStr);
    case TTypeKind::Class:
    case TTypeKind::Component:
        return static_cast<bool>(p.SetObj);
    case TTypeKind::Method:
        return static_cast<bool>(p.SetMethod);
    default:
        return static_cast<bool>(p.SetOrd);
    }
}

// Follows the live objects, so each step uses the actual class of the sub-object. The loop needs
// no end test: a pass returns, throws, or moves on only while another part remains.
TPropertyTarget ResolvePath(TObject& object, const std::string& path) {
    const std::vector<std::string> parts = SplitPath(path);
    TObject* obj = &object;
    for (std::size_t i = 0;; ++i) {
        const TClassInfo* info = obj->ClassInfo();
        const TPropInfo* p = info ? info->FindProperty(parts[i]) : nullptr;
        if (!p)
            throw EDesignError(std::string(obj->ClassName()) + " has no property " +
                               Prefix(parts, i));
        // Element -1 means the whole property.
        if (i + 1 == parts.size()) return {obj, p, -1};
        // A set accepts exactly one further part, its element's name; with more parts it falls
        // through to the error about sub-properties.
        if (p->Kind == TTypeKind::Set && i + 2 == parts.size()) {
            const auto element = p->Enum ? p->Enum->ValueOf(parts[i + 1]) : std::nullopt;
            // Elements are bits of a 32-bit set, so 31 is the highest ordinal accepted.
            if (!element || *element >= 32)
                throw EDesignError(parts[i + 1] + " is not an element of " + p->TypeName);
            return {obj, p, static_cast<int>(*element)};
        }
        if (p->Kind != TTypeKind::Class || IsBitmapProperty(*p))
            throw EDesignError(Prefix(parts, i) + " has no sub-properties");
        TObject* sub = p->GetObj(obj);
        if (!sub) throw EDesignError(Prefix(parts, i) + " is nil");
        obj = sub;
    }
}

// Works from class information alone, without an object, and returns null where ResolvePath would
// throw. It descends by the declared PropClass, so properties that only a sub-object's actual
// class adds are not found, and a set's element is not accepted as a last part.
const TPropInfo* FindPropertyPath(const TClassInfo& info, const std::string& path) {
    const TClassInfo* cls = &info;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const TPropInfo* p = cls->FindProperty(path.substr(start, dot - start));
        if (!p || dot == std::string::npos) return p;
        if (p->Kind != TTypeKind::Class || !p->PropClass) return nullptr;
        cls = p->PropClass;
        start = dot + 1;
    }
}

bool IsBitmapProperty(const TPropInfo& prop) {
    return prop.Kind == TTypeKind::Class && prop.PropClass &&
           prop.PropClass->InheritsFrom(TBitmap::StaticClassInfo());
}

// Calls the property's reader without testing for it, so the property must be readable.
std::string PropertyValueText(const TObject& object, const TPropInfo& prop,
                              const TComponent& root) {
    switch (prop.Kind) {
    case TTypeKind::String:
        return FormValueText(TFormValue::OfUtf8Text(prop.GetStr(&object)));
    case TTypeKind::Class: {
        const TObject* sub = prop.GetObj(&object);
        if (IsBitmapProperty(prop)) {
            const auto* bitmap = dynamic_cast<const TBitmap*>(sub);
            return bitmap && !bitmap->Empty() ? "(TBitmap)" : "(None)";
        }
        // Shows the sub-object's actual class, or the declared type when there is no sub-object.
        return "(" + (sub ? std::string(sub->ClassName()) : prop.TypeName) + ")";
    }
    case TTypeKind::Component: {
        const auto* target = dynamic_cast<const TComponent*>(prop.GetObj(&object));
        if (!target) return {};
        // The plain name serves for the root, for what it owns and for a component without an
        // owner. Others are qualified: Table1 owned by Data1 shows as "Data1.Table1".
        if (target == &root || target->Owner() == &root || !target->Owner()) return target->Name();
        return target->Owner()->Name() + "." + target->Name();
    }
    case TTypeKind::Method:
        return root.MethodName(prop.GetMethod(&object));
    default:
        return FormValueText(OrdinalValue(prop, prop.GetOrd(&object)));
    }
}

// Has the form writer write a throwaway object with the value as its only property, then cuts the
// value out, so the syntax is the form file's own.
std::string FormValueText(const TFormValue& value) {
    TFormObject holder;
    holder.ClassName = "T";
// GCC 12 at -O3 sees an overlapping copy inside the inlined assignment of a one-letter string: a
// known false positive of its overlap check on the standard library's own copies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    holder.Name = "V";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    holder.Properties.push_back({"P", value});
    const std::string text = WriteTextForm(holder);
    // The header line has no equals sign, so the first one follows P. The closing end is sought
    // from the back, since the value may span lines.
    const std::size_t start = text.find('=') + 1;
    const std::size_t end = text.rfind("\r\nend");
    // A long string or binary data spans lines; shown on one line, it reads back the same.
    std::string out;
    bool blank = false;
    for (std::size_t i = start; i < end; ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

TFormValue ParseValueText(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) throw EDesignError("no value given");
    TFormObject holder;
    try {
        // What people type is UTF-8, which the byte-order mark says.
        holder = ReadTextForm("\xEF\xBB\xBFobject V: T\r\n  P = " + text + "\r\nend\r\n", "");
    } catch (const std::exception&) {
        throw EDesignError(text + " is not a value in the form text's syntax");
    }
    // Text with line breaks can parse as more than one value: "1", a new line and "Q = 2" would
    // give two properties, and is refused here.
    if (holder.Properties.size() != 1 || !holder.Children.empty())
        throw EDesignError(text + " is not one value");
    return holder.Properties.front().Value;
}

// A read-only property is refused before the value is looked at.
TPropertyValue ConvertValue(const TPropertyTarget& target, const TFormValue& value,
                            TComponent& root) {
    if (!IsWritable(*target.Prop)) throw EDesignError(target.Prop->Name + " is read-only");
    return Convert(target, value, root);
}

// The value must come from ConvertValue for the same target, as Write picks the member to read by
// the target. An exception from the property's writer is rethrown with the property's name in
// front.
void WriteValue(const TPropertyTarget& target, const TPropertyValue& value) {
    try {
        Write(target, value);
    } catch (const std::exception& e) {
        throw EDesignError(target.Prop->Name + ": " + e.what());
    }
}
