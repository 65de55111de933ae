/*
 * Turns live components into form trees and back by walking their published properties. Writing
 * compares values with declared defaults and, for strings, with a fresh instance of the same
 * class, so that the tree holds mainly what differs. Reading creates the components depth first
 * and sets properties as it goes, but holds back references to other components until the whole
 * tree exists; only then is each component told that it is loaded. A form is loaded through a
 * staging form: a fault in the file raises before the real form is changed, and afterwards
 * components, references, properties and controls are moved over in that order.
 */
#include "platform/streaming/FormStreaming.h"

#include "platform/components/ClassRegistry.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsErrors.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace {

// Properties of the application's form classes in files made by designers that a TForm does
// not publish; on the root they are read and dropped.
const char* const kIgnoredRootProperties[] = {
    "ActiveControl",  "AutoScroll",     "AutoSize",      "BiDiMode",
    "BorderIcons",    "BorderStyle",    "BorderWidth",   "Ctl3D",
    "DefaultMonitor", "DesignSize",     "DockSite",      "DragKind",
    "Enabled",        "FormStyle",      "HelpContext",   "HelpFile",
    "Hint",           "HorzScrollBar",  "Icon",          "KeyPreview",
    "Menu",           "ParentBiDiMode", "ParentFont",    "Position",
    "PrintScale",     "Scaled",         "Tag",           "UseDockManager",
    "VertScrollBar",  "Visible",        "WindowMenu",    "WindowState",
    "ExplicitLeft",   "ExplicitTop",    "ExplicitWidth", "ExplicitHeight",
};

// Only the part before the first dot counts, so "HorzScrollBar.Range" is judged as
// "HorzScrollBar"; without a dot, find gives npos and the whole name is taken. Property asks this
// only after a lookup has failed, so a name that is published is still set.
bool IsIgnoredRootProperty(const std::string& dottedName) {
    const std::string first = dottedName.substr(0, dottedName.find('.'));
    // Event handlers of the form itself (OnCreate, OnShow, ...) name methods a TForm lacks.
    if (first.size() > 2 && SameText(first.substr(0, 2), "On")) return true;
    for (const char* name : kIgnoredRootProperties)
        if (SameText(first, name)) return true;
    return false;
}

// Words for the "found" half of a type error; WrongType pairs them with those of ExpectedFor. The
// float kinds share one wording.
const char* KindName(TFormValueKind kind) {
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

const char* ExpectedFor(TTypeKind kind) {
    switch (kind) {
    case TTypeKind::Integer:
        return "an integer";
    case TTypeKind::Enumeration:
        return "an identifier";
    case TTypeKind::Set:
        return "a set";
    case TTypeKind::Boolean:
        return "True or False";
    case TTypeKind::String:
        return "a string";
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

// A fresh, ownerless instance of the same class shows what its constructor sets. The result is
// null when the class has no information or no factory, and Properties must cope with that.
std::unique_ptr<TComponent> MakeReference(const TComponent& c) {
    const TClassInfo* info = c.ClassInfo();
    if (!info || !info->Factory()) return nullptr;
    return std::unique_ptr<TComponent>(info->Factory()(nullptr));
}

// ---- Writing ------------------------------------------------------------------------------

class TComponentWriter {
public:
    explicit TComponentWriter(const TComponent& root) : FRoot(root) {}

    // Builds the node for c and, by recursion, for its children. className replaces the class name
    // of the outermost component only, since the children are passed an empty one. That lets a
    // form be saved under the class name its file had.
    TFormObject Component(const TComponent& c, const std::string& className) {
        TFormObject obj;
        obj.ClassName = className.empty() ? c.ClassName() : className;
        obj.Name = c.Name();
        const std::unique_ptr<TComponent> reference = MakeReference(c);
        Properties(c, reference.get(), "", obj.Properties);
        std::vector<const TComponent*> children;
        if (&c == &FRoot) {
            // Components without a parent (menus and the like) come first, as designers write.
            for (int i = 0; i < c.ComponentCount(); ++i)
                if (!c.Components(i)->HasParent()) children.push_back(c.Components(i));
        }
        // FRoot, not c, is passed at every depth, so each component is asked for its children with
        // respect to the same root.
        c.GetChildren([&](TComponent* child) { children.push_back(child); }, &FRoot);
        for (const TComponent* child : children)
            obj.Children.push_back(Component(*child, ""));
        return obj;
    }

private:
    // No file is known at this level, so the error carries neither a name nor a position.
    [[noreturn]] static void Refuse(const std::string& reason) {
        throw EFormFileError("", EFormFileError::wNone, 0, reason);
    }

    // Adds the properties of obj to out, calling itself for sub-objects with a longer prefix: a
    // Size inside Font comes out as "Font.Size". reference is the matching object of the fresh
    // instance, or null if there is none. The name test applies to components only, so a
    // sub-object's own Name is written.
    void Properties(const TObject& obj, const TObject* reference, const std::string& prefix,
                    std::vector<TFormProperty>& out) {
        const TClassInfo* info = obj.ClassInfo();
        if (!info) return;
        const bool isComponent = dynamic_cast<const TComponent*>(&obj) != nullptr;
        for (const TPropInfo* p : info->Properties()) {
            // A component's name is the object header's, not a property.
            if (isComponent && SameText(p->Name, "Name")) continue;
            if (!p->IsStored(&obj)) continue;
            const std::string name = prefix + p->Name;
            switch (p->Kind) {
            case TTypeKind::Integer:
            case TTypeKind::Enumeration:
            case TTypeKind::Set:
            case TTypeKind::Boolean:
            case TTypeKind::Color:
            case TTypeKind::Cursor: {
                const std::int64_t v = p->GetOrd(&obj);
                // A property without a declared default is written whatever its value, even 0.
                if (p->Default && *p->Default == v) break;
                out.push_back({name, Ordinal(*p, v, name)});
                break;
            }
            case TTypeKind::String: {
                const std::string s = p->GetStr(&obj);
                // Empty strings are left out, unless leaving them out would reload the
                // constructor's non-empty value.
                if (s.empty() && !(reference && !p->GetStr(reference).empty())) break;
                out.push_back({name, TFormValue::OfUtf8Text(s)});
                break;
            }
            case TTypeKind::Class: {
                const TObject* sub = p->GetObj(&obj);
                if (!sub) break;
                // A bitmap is written as one binary property, "Glyph.Data" for a bitmap in Glyph,
                // instead of by its own properties. The reader has a matching branch for the name
                // Data. An empty bitmap writes nothing.
                if (const auto* bitmap = dynamic_cast<const TBitmap*>(sub)) {
                    if (!bitmap->Empty()) out.push_back({name + ".Data", BitmapData(*bitmap)});
                    break;
                }
                // The fresh instance may lack this sub-object; the recursion then runs without a
                // reference and leaves empty strings out.
                Properties(*sub, reference ? p->GetObj(reference) : nullptr, name + ".", out);
                break;
            }
            case TTypeKind::Component: {
                const auto* target = dynamic_cast<const TComponent*>(p->GetObj(&obj));
                if (!target) break;
                out.push_back({name, TFormValue::OfIdent(ReferenceName(*target, name))});
                break;
            }
            case TTypeKind::Method: {
                const TMethod m = p->GetMethod(&obj);
                if (!m.Assigned()) break;
                // The root translates the handler into a name. A handler it has no name for is
                // left out without an error.
                const std::string method = FRoot.MethodName(m);
                if (method.empty()) break;
                out.push_back({name, TFormValue::OfIdent(method)});
                break;
            }
            }
        }
    }

    // Picks the most readable form of an ordinal. Enumerations and sets must have names for what
    // they hold, or writing stops with an error, because the reader takes them only by name.
    // Colours and the remaining kinds try a name first and fall back to the number. Refuse does
    // not return, so no case runs into the next.
    static TFormValue Ordinal(const TPropInfo& p, std::int64_t v, const std::string& name) {
        switch (p.Kind) {
        case TTypeKind::Boolean:
            return TFormValue::OfBoolean(v != 0);
        case TTypeKind::Enumeration:
            if (const std::string* ident = p.Enum ? p.Enum->NameOf(v) : nullptr)
                return TFormValue::OfIdent(*ident);
            Refuse(name + " holds " + std::to_string(v) + ", which is no value of " + p.TypeName);
        case TTypeKind::Set: {
            std::vector<std::string> names;
            for (int bit = 0; bit < 64; ++bit) {
                // Each set bit gives one element name: the value 5 has bits 0 and 2, so the names
                // of elements 0 and 2 are written, in rising order.
                if (!((static_cast<std::uint64_t>(v) >> bit) & 1)) continue;
                const std::string* ident = p.Enum ? p.Enum->NameOf(bit) : nullptr;
                if (!ident)
                    Refuse(name + " holds element " + std::to_string(bit) + ", which " +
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
        // A colour without a name of its own also gets here and may still find one in the
        // property's map.
        if (const TIdentMap* map = p.Idents())
            if (const std::string* ident = map->NameOf(v)) return TFormValue::OfIdent(*ident);
        return TFormValue::OfInteger(v);
    }

    // The size as a 32-bit little-endian number, then the BMP file.
    static TFormValue BitmapData(const TBitmap& bitmap) {
        const std::vector<std::uint8_t> bmp = bitmap.SaveToBytes();
        // The size counts the BMP bytes without these four: 258 bytes give 02 01 00 00. The reader
        // refuses data whose length does not agree.
        const auto n = static_cast<std::uint32_t>(bmp.size());
        std::vector<std::uint8_t> data(4 + bmp.size());
        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<std::uint8_t>(n >> (8 * i));
        std::copy(bmp.begin(), bmp.end(), data.begin() + 4);
        return TFormValue::OfBinary(data);
    }

    // The root and the components it owns go by their plain name. A target owned by another named
    // component is qualified, so Menu1 owned by Data1 becomes "Data1.Menu1". Anything else cannot
    // be named and is refused.
    std::string ReferenceName(const TComponent& target, const std::string& property) const {
        if (target.Name().empty()) Refuse(property + " refers to a component without a name");
        if (&target == &FRoot || target.Owner() == &FRoot) return target.Name();
        if (target.Owner() && !target.Owner()->Name().empty())
            return target.Owner()->Name() + "." + target.Name();
        Refuse(property + " refers to " + target.Name() + ", which is not on this form");
    }

    const TComponent& FRoot;
};

// ---- Reading ------------------------------------------------------------------------------

class TComponentReader {
public:
    // Both arguments are held by reference and must outlive the reader.
    TComponentReader(TComponent& root, const std::string& fileName)
        : FRoot(root), FFileName(fileName) {}

    // The order matters: every component must exist before references are resolved, and every
    // reference must be in place before the first Loaded call. If any step raises, the root is
    // left half filled, which is why LoadFormFromTree hands in a staging form.
    void Root(const TFormObject& node) {
        FRoot.SetLoading(true);
        FLoaded.push_back(&FRoot);
        Rename(FRoot, node);
        Properties(FRoot, node, true);
        Children(FRoot, node);
        for (const TFixup& f : FFixups)
            ResolveFixup(f);
        // The root comes first, then each parent before its children. A component's own loading
        // flag is still on while its Loaded runs, and so are those of the components after it.
        for (TComponent* c : FLoaded) {
            c->Loaded();
            c->SetLoading(false);
        }
    }

private:
    // A component reference waiting for its target. Instance may be a sub-object rather than a
    // component. Property and At serve only the error message, so that a missing name is reported
    // where it stands in the file.
    struct TFixup {
        TObject* Instance;
        const TPropInfo* Prop;
        std::string Name;
        std::string Property;
        TFormPosition At;
    };

    [[noreturn]] void Fail(const TFormPosition& at, const std::string& reason) const {
        throw EFormFileError(FFileName, at.Where, at.Value, reason);
    }

    void Rename(TComponent& c, const TFormObject& node) {
        // SetName may raise for a name it does not accept; the error is given the object's
        // position in the file.
        try {
            c.SetName(node.Name);
        } catch (const std::exception& e) {
            Fail(node.Position, e.what());
        }
    }

    void Children(TComponent& parent, const TFormObject& node) {
        for (const TFormObject& child : node.Children) {
            if (child.Inherited || child.Inline)
                Fail(child.Position, std::string(child.Inline ? "inline" : "inherited") +
                                         " object " + child.Name +
                                         " needs an ancestor form, which is not supported");
            const TClassInfo* info = GetClass(child.ClassName);
            if (!info) Fail(child.Position, "class " + child.ClassName + " not found");
            TComponent* c = nullptr;
            try {
                // The root is passed at every depth, not the parent: fixups look names up in the
                // root, and LoadFormFromTree moves what the root's component list holds. The
                // parent is set separately below.
                c = CreateComponent(*info, &FRoot);
            } catch (const std::exception& e) {
                Fail(child.Position, "cannot create " + child.ClassName + ": " + e.what());
            }
            // The flag goes on before the name, parent and properties are set, so that setters can
            // tell a load from an ordinary change. The parent comes before the properties, so
            // setters find the component already in its place.
            c->SetLoading(true);
            FLoaded.push_back(c);
            Rename(*c, child);
            c->SetParentComponent(&parent);
            Properties(*c, child, false);
            Children(*c, child);
        }
    }

    void Properties(TComponent& c, const TFormObject& node, bool isRoot) {
        for (const TFormProperty& p : node.Properties)
            Property(c, p, isRoot);
    }

    // Follows a dotted name one part per pass. For "Font.Size" the first pass finds Font, steps
    // into its object and moves start to 5; the second finds Size, the last part, and sets it.
    // owner and owningProp remember the step that led to obj, which BitmapData needs.
    void Property(TComponent& instance, const TFormProperty& prop, bool isRoot) {
        TObject* obj = &instance;
        TObject* owner = nullptr;
        const TPropInfo* owningProp = nullptr;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = prop.Name.find('.', start);
            // For the last part dot is npos; the count is then far too large and substr stops at
            // the end of the name.
            const std::string part = prop.Name.substr(start, dot - start);
            const bool last = dot == std::string::npos;
            // Tested before the property lookup, because Data is a name of the file format that
            // the writer makes up for bitmaps.
            if (auto* bitmap = dynamic_cast<TBitmap*>(obj);
                bitmap && last && SameText(part, "Data")) {
                BitmapData(owner, owningProp, *bitmap, prop);
                return;
            }
            const TClassInfo* info = obj->ClassInfo();
            const TPropInfo* p = info ? info->FindProperty(part) : nullptr;
            if (!p) {
                // Only the root may drop names it does not know; on any other component they are
                // errors. The full dotted name is passed, so an unknown part below a published
                // property of the root is still an error unless its first part is on the list.
                if (isRoot && IsIgnoredRootProperty(prop.Name)) return;
                Fail(prop.Position, std::string(obj->ClassName()) + " has no property " +
                                        prop.Name.substr(0, dot));
            }
            if (last) {
                Value(*obj, *p, prop);
                return;
            }
            if (p->Kind != TTypeKind::Class)
                Fail(prop.Position, prop.Name.substr(0, dot) + " has no sub-properties");
            // The file sets values inside an object that already exists; none is created here, so
            // nil ends the load.
            TObject* sub = p->GetObj(obj);
            if (!sub) Fail(prop.Position, prop.Name.substr(0, dot) + " is nil");
            owner = obj;
            owningProp = p;
            obj = sub;
            start = dot + 1;
        }
    }

    [[noreturn]] void WrongType(const TPropInfo& p, const TFormProperty& prop) const {
        Fail(prop.Position, "wrong value for " + prop.Name + ": expected " + ExpectedFor(p.Kind) +
                                ", found " + KindName(prop.Value.Kind));
    }

    // Checks the file's value against the property's kind and sets it. Every kind takes effect at
    // once except a component reference, which is queued.
    void Value(TObject& obj, const TPropInfo& p, const TFormProperty& prop) {
        const TFormValue& v = prop.Value;
        try {
            switch (p.Kind) {
            case TTypeKind::Integer:
            case TTypeKind::Cursor:
            case TTypeKind::Color:
                p.SetOrd(&obj, IntegerValue(p, prop));
                return;
            case TTypeKind::Boolean:
                // True and False are accepted as a boolean value or as an identifier in any letter
                // case; numbers are refused.
                if (v.Kind == TFormValueKind::Boolean)
                    p.SetOrd(&obj, v.Boolean ? 1 : 0);
                else if (v.Kind == TFormValueKind::Ident && SameText(v.Text, "True"))
                    p.SetOrd(&obj, 1);
                else if (v.Kind == TFormValueKind::Ident && SameText(v.Text, "False"))
                    p.SetOrd(&obj, 0);
                else
                    WrongType(p, prop);
                return;
            case TTypeKind::Enumeration: {
                if (v.Kind != TFormValueKind::Ident) WrongType(p, prop);
                // A property without a name table can match nothing, so it ends in the same error
                // as an unknown name.
                const auto ordinal = p.Enum ? p.Enum->ValueOf(v.Text) : std::nullopt;
                if (!ordinal) Fail(prop.Position, v.Text + " is not a value of " + p.TypeName);
                p.SetOrd(&obj, *ordinal);
                return;
            }
            case TTypeKind::Set: {
                if (v.Kind != TFormValueKind::Set) WrongType(p, prop);
                std::int64_t bits = 0;
                for (const std::string& name : v.Names) {
                    const auto ordinal = p.Enum ? p.Enum->ValueOf(name) : std::nullopt;
                    // Elements are limited to 32, which also keeps the shift below within its
                    // type. Elements 0 and 2 give 1 | 4 = 5; a repeated name changes nothing, and
                    // an empty set gives 0.
                    if (!ordinal || *ordinal >= 32)
                        Fail(prop.Position, name + " is not an element of " + p.TypeName);
                    bits |= std::int64_t{1} << *ordinal;
                }
                p.SetOrd(&obj, bits);
                return;
            }
            case TTypeKind::String:
                if (v.Kind != TFormValueKind::String) WrongType(p, prop);
                p.SetStr(&obj, v.StringAsUtf8());
                return;
            case TTypeKind::Class:
                // An object cannot be given a value as a whole, only through its sub-properties.
                // WrongType does not return, so the next case is not entered.
                WrongType(p, prop);
            case TTypeKind::Component:
                // The named component may come later in the file, so the name is stored and
                // resolved at the end. Nil needs no lookup and is set now.
                if (v.Kind == TFormValueKind::Nil)
                    p.SetObj(&obj, nullptr);
                else if (v.Kind == TFormValueKind::Ident)
                    FFixups.push_back({&obj, &p, v.Text, prop.Name, prop.Position});
                else
                    WrongType(p, prop);
                return;
            case TTypeKind::Method: {
                if (v.Kind == TFormValueKind::Nil) {
                    p.SetMethod(&obj, TMethod());
                    return;
                }
                if (v.Kind != TFormValueKind::Ident) WrongType(p, prop);
                // Handlers are looked up on the root, whichever component has the event. A staging
                // root passes the question on to the form being loaded.
                const TMethod m = FRoot.MethodAddress(v.Text);
                if (!m.Assigned())
                    Fail(prop.Position, "method " + v.Text + " of " + prop.Name + " not found");
                p.SetMethod(&obj, m);
                return;
            }
            }
        } catch (const EFormFileError&) {
            // EFormFileError is itself a std::exception; without this clause the next one would
            // wrap a finished message and its position a second time.
            throw;
        } catch (const std::exception& e) {
            Fail(prop.Position, "cannot set " + prop.Name + ": " + e.what());
        }
    }

    std::int64_t IntegerValue(const TPropInfo& p, const TFormProperty& prop) const {
        const TFormValue& v = prop.Value;
        if (v.Kind == TFormValueKind::Integer) {
            // Colours are 32-bit patterns: $80000005 and -2147483643 are the same colour.
            const std::int64_t high = p.Kind == TTypeKind::Color
                                          ? std::numeric_limits<std::uint32_t>::max()
                                          : std::numeric_limits<std::int32_t>::max();
            if (v.Integer < std::numeric_limits<std::int32_t>::min() || v.Integer > high)
                Fail(prop.Position, "value " + std::to_string(v.Integer) + " of " + prop.Name +
                                        " is out of range");
            // Keeps the low 32 bits and reads them as signed: the colour 4294967295 becomes -1,
            // while -5 goes through 4294967291 and comes back as -5.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.Integer));
        }
        if (v.Kind != TFormValueKind::Ident) WrongType(p, prop);
        // Colour names come first, then the property's own map; an identifier found in neither is
        // an error.
        if (p.Kind == TTypeKind::Color) {
            TColor color;
            if (IdentToColor(v.Text, color)) return color;
        }
        if (const TIdentMap* map = p.Idents())
            if (const auto value = map->ValueOf(v.Text)) return *value;
        Fail(prop.Position, v.Text + " is not a value of " + p.TypeName);
    }

    // owner and owningProp are the object and property that hold the bitmap; both are null when
    // the instance being read is itself a bitmap.
    void BitmapData(TObject* owner, const TPropInfo* owningProp, TBitmap& bitmap,
                    const TFormProperty& prop) {
        const TFormValue& v = prop.Value;
        if (v.Kind != TFormValueKind::Binary)
            Fail(prop.Position, "wrong value for " + prop.Name + ": expected binary data, found " +
                                    KindName(v.Kind));
        if (v.Bytes.size() < 4) Fail(prop.Position, prop.Name + " is shorter than its size field");
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = (size << 8) | v.Bytes[i];
        if (size != v.Bytes.size() - 4)
            Fail(prop.Position, prop.Name + " gives a size of " + std::to_string(size) + " for " +
                                    std::to_string(v.Bytes.size() - 4) + " bytes of bitmap");
        // Decoded into a local image first, so bad data leaves the target bitmap as it was. A size
        // of 0 keeps the image empty, and assigning it clears the target. The image ends with this
        // call, so a setter has to copy it, not keep its address.
        TBitmap image;
        try {
            if (size > 0) image.LoadFromBytes(v.Bytes.data() + 4, size, FFileName);
            // Through the owner's writer when there is one, as for any other property.
            if (owner && owningProp && owningProp->SetObj)
                owningProp->SetObj(owner, &image);
            else
                bitmap.Assign(&image);
        } catch (const EInvalidGraphic& e) {
            Fail(prop.Position, prop.Name + ": " + e.Reason() + " at offset " +
                                    std::to_string(e.Offset()) + " of the bitmap");
        } catch (const std::exception& e) {
            Fail(prop.Position, "cannot set " + prop.Name + ": " + e.what());
        }
    }

    void ResolveFixup(const TFixup& f) {
        // The root is compared by name separately, since FindComponent searches the components it
        // owns and the root is not one of them.
        TComponent* target = SameText(f.Name, FRoot.Name()) ? &FRoot : FRoot.FindComponent(f.Name);
        if (!target) Fail(f.At, "component " + f.Name + " of " + f.Property + " not found");
        try {
            f.Prop->SetObj(f.Instance, target);
        } catch (const std::exception& e) {
            Fail(f.At, "cannot set " + f.Property + " to " + f.Name + ": " + e.what());
        }
    }

    TComponent& FRoot;
    const std::string& FFileName;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
};

// The fresh form a file is read into: events bind to the methods of the form that will take
// the result.
class TStagingForm : public TForm {
public:
    // The target is held by reference and must outlive the staging form. The form has no owner, so
    // its name is not checked against the components of the target's owner until LoadFormFromTree
    // renames the target.
    explicit TStagingForm(const TForm& target) : TForm(nullptr), FTarget(target) {}
    TMethod MethodAddress(std::string_view name) const override {
        return FTarget.MethodAddress(name);
    }
    std::string MethodName(const TMethod& method) const override {
        return FTarget.MethodName(method);
    }

private:
    const TForm& FTarget;
};

// Every published property but the name, which the caller has already moved.
void CopyProperties(const TForm& from, TForm& to) {
    // The list is that of TForm itself, not of the form's actual class, so properties that a
    // derived form adds are not touched. A property without a setter is skipped.
    for (const TPropInfo* p : TForm::StaticClassInfo().Properties()) {
        if (SameText(p->Name, "Name")) continue;
        switch (p->Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Enumeration:
        case TTypeKind::Set:
        case TTypeKind::Boolean:
        case TTypeKind::Color:
        case TTypeKind::Cursor:
            if (p->SetOrd) p->SetOrd(&to, p->GetOrd(&from));
            break;
        case TTypeKind::String:
            if (p->SetStr) p->SetStr(&to, p->GetStr(&from));
            break;
        case TTypeKind::Class:
        case TTypeKind::Component:
            if (p->SetObj) p->SetObj(&to, p->GetObj(&from));
            break;
        case TTypeKind::Method:
            if (p->SetMethod) p->SetMethod(&to, p->GetMethod(&from));
            break;
        }
    }
}

// References between components (a control's PopupMenu) as published properties hold them,
// sub-objects included.
struct TReference {
    TObject* Instance;
    const TPropInfo* Prop;
    TObject* Target;
};

// Component properties are recorded but not followed; sub-objects are searched in turn. obj is
// depth 0 and depth 8 is the last one searched, so sub-objects that lead back to each other cannot
// recurse for ever. Nil references are not recorded.
void CollectReferences(TObject& obj, std::vector<TReference>& out, int depth) {
    const TClassInfo* info = obj.ClassInfo();
    if (!info || depth > 8) return;
    for (const TPropInfo* p : info->Properties()) {
        if (p->Kind == TTypeKind::Component && p->GetObj && p->SetObj) {
            if (TObject* target = p->GetObj(&obj)) out.push_back({&obj, p, target});
        } else if (p->Kind == TTypeKind::Class && p->GetObj) {
            if (TObject* sub = p->GetObj(&obj)) CollectReferences(*sub, out, depth + 1);
        }
    }
}

void CheckRootClass(const TFormObject& tree, const std::string& fileName) {
    const TClassInfo* info = GetClass(tree.ClassName);
    // A root class that is not registered is accepted, as an application's own form class may be
    // unknown here. Only a known class that does not descend from TForm is refused.
    if (info && !info->InheritsFrom(TForm::StaticClassInfo()))
        throw EFormFileError(fileName, tree.Position.Where, tree.Position.Value,
                             "the root " + tree.ClassName + " is not a form");
    if (tree.Inline)
        throw EFormFileError(fileName, tree.Position.Where, tree.Position.Value,
                             "an inline root is a frame, not a form");
}

} // namespace

TFormObject WriteComponentTree(const TComponent& root, const std::string& rootClassName) {
    // The root serves twice: as the component to start from and as the scope in which references
    // and methods are named.
    return TComponentWriter(root).Component(root, rootClassName);
}

void ReadComponentTree(const TFormObject& tree, TComponent& root, const std::string& fileName) {
    TComponentReader(root, fileName).Root(tree);
}

// Replaces the contents of form with those of the tree. Everything that depends on the file is
// tried on the staging form first. The returned class name is the file's, which can be passed to
// the save functions as rootClassName to write it again.
std::string LoadFormFromTree(TForm& form, const TFormObject& tree, const std::string& fileName) {
    CheckRootClass(tree, fileName);
    auto staging = std::make_unique<TStagingForm>(form);
    ReadComponentTree(tree, *staging, fileName);
    // The name is all that can still be refused (taken within the form's owner); after it the
    // form takes the new state.
    try {
        form.SetName(staging->Name());
    } catch (const std::exception& e) {
        throw EFormFileError(fileName, tree.Position.Where, tree.Position.Value, e.what());
    }
    // The count is read anew on each pass, as each deletion shortens the list and may take further
    // components with it.
    while (form.ComponentCount() > 0)
        delete form.Components(form.ComponentCount() - 1);
    std::vector<TComponent*> moved;
    std::vector<TReference> references;
    // The list is copied because each InsertComponent below takes a component out of the staging
    // form, which would upset an index into it. References are collected in the same pass, while
    // they are all still set.
    for (int i = 0; i < staging->ComponentCount(); ++i) {
        moved.push_back(staging->Components(i));
        CollectReferences(*moved.back(), references, 0);
    }
    // Leaving the staging form tells every sibling that the component is gone, which drops
    // their references to it: put them back once all have moved.
    for (TComponent* c : moved)
        form.InsertComponent(c);
    for (const TReference& r : references)
        r.Prop->SetObj(r.Instance, r.Target);
    // The staging form must still be alive here, since its sub-objects are the source of the copy;
    // it is destroyed when this function returns.
    CopyProperties(*staging, form);
    // Controls keep their order, and so their stacking, on the new parent.
    std::vector<TControl*> controls;
    // Only direct children are moved; controls deeper down stay with their own parents. They are
    // listed first because SetParent changes the staging form's list.
    for (int i = 0; i < staging->ControlCount(); ++i)
        controls.push_back(staging->Controls(i));
    for (TControl* c : controls)
        c->SetParent(&form);
    return tree.ClassName;
}

std::string LoadFormFromBytes(TForm& form, const std::vector<std::uint8_t>& bytes,
                              const std::string& fileName) {
    return LoadFormFromTree(form, ReadFormData(bytes, fileName), fileName);
}

std::string LoadFormFromFile(TForm& form, const std::string& path) {
    // The path serves both to read the bytes and to name the file in errors from the parser and
    // the component reader.
    return LoadFormFromBytes(form, ReadFormFileBytes(path), path);
}

std::vector<std::uint8_t> SaveFormToBytes(const TForm& form, TFormFormat format,
                                          const std::string& rootClassName) {
    // An empty rootClassName writes the form's own class name.
    return WriteFormData(WriteComponentTree(form, rootClassName), format);
}

void SaveFormToFile(const TForm& form, const std::string& path, TFormFormat format,
                    const std::string& rootClassName) {
    // The tree is built before WriteFormFile starts, so a value that cannot be written raises
    // while the old file is still untouched.
    WriteFormFile(path, WriteComponentTree(form, rootClassName), format);
}
