// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/ComponentReader.h"

#include "platform/components/ClassRegistry.h"
#include "platform/components/Errors.h"
#include "platform/components/TypeInfo.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapBudget.h"
#include "platform/graphics/GraphicsErrors.h"
#include "platform/streaming/binding/ComponentWriter.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/binding/OrdinalValue.h"

#include <exception>
#include <utility>

namespace {

// Properties of the application's form classes in files made by designers that a TForm does
// not publish; a strict read takes them on the root all the same.
const char* const kDesignerRootProperties[] = {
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

// Judges a dotted name by its first part alone: "HorzScrollBar.Range" gives "HorzScrollBar", which
// is in the table, so the sub-property is accepted too. The "On" test needs more than two
// characters, so a property named just "On" is not taken for an event, while any longer name with
// that start is.
bool IsDesignerRootProperty(const std::string& dottedName) {
    const std::string first = dottedName.substr(0, dottedName.find('.'));
    // Event handlers of the form itself (OnCreate, OnShow, ...) name methods a TForm lacks.
    if (first.size() > 2 && SameText(first.substr(0, 2), "On")) return true;
    for (const char* name : kDesignerRootProperties)
        if (SameText(first, name)) return true;
    return false;
}

// The object without its children, which the record keeps as components; its properties are
// taken from the tree.
TFormObject HeaderOf(TFormObject& node) {
    // Properties, Header and Footer are moved out of node, so this can be done once per object.
    // The small fields are copied because the reader still uses node afterwards: Child looks at
    // child.Inline once the properties are read, and Children walks node.Children.
    TFormObject header;
    header.Inherited = node.Inherited;
    header.Inline = node.Inline;
    header.HasChildPos = node.HasChildPos;
    header.ChildPos = node.ChildPos;
    header.ClassName = node.ClassName;
    header.Name = node.Name;
    header.Properties = std::move(node.Properties);
    header.Position = node.Position;
    header.Header = std::move(node.Header);
    header.Footer = std::move(node.Footer);
    return header;
}

// The objects below node, at any depth.
std::size_t Descendants(const TFormObject& node) {
    // Counts the whole subtree without node itself: two children, one of which holds three more,
    // give 2 + 3 = 5.
    std::size_t count = node.Children.size();
    for (const TFormObject& child : node.Children)
        count += Descendants(child);
    return count;
}

bool IsBoundsName(const std::string& name) {
    return SameText(name, "Left") || SameText(name, "Top") || SameText(name, "Width") ||
           SameText(name, "Height");
}

// Does the reading in two passes. The first creates components and sets plain values, queueing
// references to other components in FFixups, since a name may belong to something further down the
// file. Finish is the second: it sets the queued references and then ends the loading of each
// component in FLoaded. A whole tree goes through Root; a caller that gets the file piece by piece
// uses RootItself, RootChild, RootEnd and Finish. After an exception the root is left partly read.
class TComponentReader {
public:
    // Keeps references to root, fileName and options, not copies, so all three must outlive the
    // reader.
    TComponentReader(TComponent& root, const std::string& fileName, const TFormReadOptions& options)
        : FRoot(root), FFileName(fileName), FOptions(options),
          FRecord(TFormFileRecord::Start(root)) {}

    void Root(TFormObject& node) {
        // The root owns all but what inline frames hold: room for all of them at most.
        const std::size_t components = Descendants(node);
        // Reserves on top of what the root already owns. FLoaded needs one place more than the
        // descendants because the root is in it as well.
        FRoot.ReserveComponents(static_cast<std::size_t>(FRoot.ComponentCount()) + components);
        FRecord.Reserve(components);
        FLoaded.reserve(components + 1);
        RootItself(node);
        for (TFormObject& child : node.Children)
            RootChild(child);
        Finish();
    }

    // The root's header and properties, not its children.
    void RootItself(TFormObject& node) {
        // Loading is switched on before the name and the properties are set, so that the writers
        // run with it on. Being pushed first, the root is also the first to get Loaded in Finish.
        FRoot.SetLoading(true);
        FLoaded.push_back(&FRoot);
        Rename(FRoot, node);
        Properties(FRoot, node, *FRecord.ReadOf(FRoot));
    }

    // The root's end, read after its children.
    void RootEnd(TFormSpelling&& footer) { FRecord.ReadOf(FRoot)->Node.Footer = std::move(footer); }

    // One child of the root, with all it holds.
    void RootChild(TFormObject& child) {
        // Marks the ends of both lists before reading. Whatever lies beyond the marks afterwards
        // belongs to this child or to something inside it, which is how DropLastChild finds it.
        FChildLoaded = FLoaded.size();
        FChildFixups = FFixups.size();
        Child(FRoot, child, FRecord.RootChildren(), FRoot);
    }

    // Destroys what RootChild read last, once its references are set; false, keeping it, while
    // one of them names a component not read yet. A reference that cannot be set is raised by
    // Finish, where it comes among the others.
    bool DropLastChild() {
        // Call it at most once after each RootChild: the marks and the last entry of RootChildren
        // both stand for that child. The first loop looks up every target before anything is set,
        // so returning false leaves the child and its fixups untouched.
        const auto made = FFixups.begin() + static_cast<std::ptrdiff_t>(FChildFixups);
        for (auto f = made; f != FFixups.end(); ++f)
            if (!FixupTarget(f->Node->Value.Text)) return false;
        for (auto f = made; f != FFixups.end(); ++f) {
            try {
                ResolveFixup(*f);
            } catch (const EFormFileError&) {
                // Keeps the first failure across all dropped children, since Finish can raise just
                // one. The position is the number of fixups still waiting from before this child.
                // The rest of the child's references are skipped, as a failure has already been
                // found.
                if (!FDroppedFailure) {
                    FDroppedFailure = std::current_exception();
                    FDroppedFailureAt = FChildFixups;
                }
                break;
            }
        }
        // The fixups go before the records do, because their Node and Read pointers lead into the
        // record that Forget is given below.
        FFixups.erase(made, FFixups.end());
        FRecord.RootChildren().pop_back();
        // Those a component holds come after it.
        for (std::size_t i = FLoaded.size(); i-- > FChildLoaded;) {
            // Forget takes the component by reference, so it comes before the delete. With
            // FChildLoaded at 3 and five entries in FLoaded, the loop handles index 4 and then 3.
            // Dropped components leave FLoaded here and so never get Loaded from Finish.
            FRecord.Forget(*FLoaded[i]);
            delete FLoaded[i];
        }
        FLoaded.resize(FChildLoaded);
        return true;
    }

    // To be called once, after the last child. All references are set before the first Loaded
    // call, so a component's Loaded can follow its references to any other component of the file.
    void Finish() {
        for (std::size_t i = 0; i < FFixups.size(); ++i) {
            // Keeps errors in file order. If a dropped child failed with two fixups waiting before
            // it, fixups 0 and 1 are resolved first and may raise their own error; the stored one
            // is raised before fixup 2.
            if (FDroppedFailure && i == FDroppedFailureAt) std::rethrow_exception(FDroppedFailure);
            ResolveFixup(FFixups[i]);
        }
        // Reached with a failure stored when no fixup was queued after the dropped child, so the
        // index in the loop never got to its position.
        if (FDroppedFailure) std::rethrow_exception(FDroppedFailure);
        // One visit to each, while it and its record are in cache: a component's Loaded ends its
        // own loading, and noting its state reads only it, so no other's step can tell.
        TPropertyWriter writer(FRoot);
        for (TComponent* c : FLoaded) {
            // Has to follow the fixups, because ResolveFixup can turn a bound property back into a
            // kept one. The state is remembered last, after Loaded and with loading off, so that
            // it includes what Loaded changed.
            NoteKeptReferences(*FRecord.ReadOf(*c));
            c->Loaded();
            c->SetLoading(false);
            RememberLoadedState(FRecord, *c, writer);
        }
    }

private:
    // A reference waiting for Finish. Instance may be a sub-object reached through a dotted name
    // and not the component itself. Node points into the property list in Read, so that list must
    // not be changed or moved until the fixup is resolved.
    struct TFixup {
        TObject* Instance;
        const TPropInfo* Prop;
        const TFormProperty* Node;
        TReadObject* Read;
        std::size_t Index; // of the node in Read
    };

    [[noreturn]] void Fail(const TFormPosition& at, const std::string& reason) const {
        throw EFormFileError(FFileName, at.Where, at.Value, reason);
    }

    // Gives a refused name the position of the object in the file. Exceptions other than
    // EComponentError pass through as they are.
    void Rename(TComponent& c, const TFormObject& node) {
        try {
            c.SetName(node.Name);
        } catch (const EComponentError& e) {
            Fail(node.Position, e.Message());
        }
    }

    // An inline frame owns what it holds, so that two frames may each hold an Edit1: their
    // names are the frame's own.
    void Children(TComponent& parent, TFormObject& node, std::vector<TComponent*>& kept,
                  TComponent& owner) {
        for (TFormObject& child : node.Children)
            Child(parent, child, kept, owner);
    }

    // Reads one object and, through Children, everything in it. A component enters FLoaded before
    // its children do, so holders come before what they hold, an order that DropLastChild's
    // backward deletion relies on. The component has its name and parent before its properties are
    // set.
    void Child(TComponent& parent, TFormObject& child, std::vector<TComponent*>& kept,
               TComponent& owner) {
        TComponent* c = Create(child, owner);
        c->SetLoading(true);
        FLoaded.push_back(c);
        // A direct child of the root is recorded with a null parent. ParentFor reads that null as
        // "the root".
        TFormFileRecord::TEntry& entry = FRecord.Add(*c, &parent == &FRoot ? nullptr : &parent);
        kept.push_back(c);
        Rename(*c, child);
        c->SetParentComponent(ParentFor(parent));
        Properties(*c, child, *FRecord.ReadOf(*c));
        Children(*c, child, entry.Children, child.Inline ? *c : owner);
    }

    // A foreign component without bounds is no parent: a control it holds stands in the
    // nearest parent the file puts above it.
    TComponent* ParentFor(TComponent& parent) {
        // Climbs by the file's structure, not by the parents set on the components. For a button
        // inside a foreign component inside a panel, p goes from the foreign component to the
        // panel and stops there. If the foreign component sits directly on the root, FileParentOf
        // gives null, the loop ends and the root is returned.
        TComponent* p = &parent;
        while (p != &FRoot && dynamic_cast<TForeignComponent*>(p))
            p = const_cast<TComponent*>(FRecord.FileParentOf(*p));
        return p ? p : &FRoot;
    }

    // Strict reading raises for an unknown class and for an inherited or inline object. Otherwise
    // both become placeholders, so that the rest of the form can still be read. A known class
    // whose constructor throws raises in either mode.
    TComponent* Create(const TFormObject& child, TComponent& owner) {
        const bool needsAncestor = child.Inherited || child.Inline;
        const TClassInfo* info = GetClass(child.ClassName);
        if (FOptions.Strict) {
            if (needsAncestor)
                Fail(child.Position, std::string(child.Inline ? "inline" : "inherited") +
                                         " object " + child.Name +
                                         " needs an ancestor form, which is not supported");
            if (!info) Fail(child.Position, "class " + child.ClassName + " not found");
        }
        if (info && !needsAncestor) {
            try {
                return CreateComponent(*info, &owner);
            } catch (const std::exception& e) {
                Fail(child.Position, "cannot create " + child.ClassName + ": " + e.what());
            }
        }
        TForeignObject* foreign = nullptr;
        TComponent* c = nullptr;
        // The kind of placeholder depends on the bounds in the file: with them it is a control
        // that can be a parent, without them a plain component that ParentFor steps over.
        if (HasBounds(child)) {
            auto* control = new TForeignControl(&owner);
            foreign = control;
            c = control;
        } else {
            auto* component = new TForeignComponent(&owner);
            foreign = component;
            c = component;
        }
        // A known class gets this far only when the object is inherited or inline. So "inherited
        // Button1: TButton" sets the flag when TButton is registered, and an unregistered class
        // leaves it false.
        foreign->SetAncestorMissing(info != nullptr);
        return c;
    }

    void Properties(TComponent& c, TFormObject& node, TReadObject& read) {
        // From here on the properties live in the record and not in the tree. The loop must use
        // read.Node, since fixups keep pointers to these properties until Finish, when the tree
        // may be gone.
        read.Node = HeaderOf(node);
        const std::vector<TFormProperty>& properties = read.Node.Properties;
        read.Bound.assign(properties.size(), false);
        const bool foreign = AsForeign(&c) != nullptr;
        for (std::size_t i = 0; i < properties.size(); ++i) {
            const TFormProperty& p = properties[i];
            // A foreign component takes its bounds, when it is a control; it keeps the rest.
            if (foreign)
                read.Bound[i] =
                    dynamic_cast<TControl*>(&c) && IsBoundsName(p.Name) && Property(c, p, read, i);
            else
                read.Bound[i] = Property(c, p, read, i);
        }
    }

    // True when the property went into a published property, false when it is kept as the file
    // has it.
    bool Property(TComponent& instance, const TFormProperty& prop, TReadObject& read,
                  std::size_t index) {
        // Walks the dotted name one object at a time. For "Font.Style" the first round takes
        // "Font" and moves obj to the font, and the second looks up "Style" there and hands it to
        // Value. owner and owningProp trail one step behind obj, so for "Glyph.Data" they are the
        // button and its Glyph property when BitmapData needs them.
        TObject* obj = &instance;
        TObject* owner = nullptr;
        const TPropInfo* owningProp = nullptr;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = prop.Name.find('.', start);
            const std::string part = prop.Name.substr(start, dot - start);
            const bool last = dot == std::string::npos;
            // Tested before the published properties are searched, so a bitmap's Data is handled
            // here whether or not its class publishes one.
            if (auto* bitmap = dynamic_cast<TBitmap*>(obj);
                bitmap && last && SameText(part, "Data")) {
                BitmapData(owner, owningProp, *bitmap, prop);
                return true;
            }
            const TClassInfo* info = obj->ClassInfo();
            const TPropInfo* p = info ? info->FindProperty(part) : nullptr;
            if (!p) {
                // An unknown name is an error in strict reading alone, and even there the root may
                // carry designer properties. The message stops at the part that failed:
                // "Font.Foo.Bar" is reported as "Font.Foo".
                if (!FOptions.Strict) return false;
                if (&instance == &FRoot && IsDesignerRootProperty(prop.Name)) return false;
                Fail(prop.Position, std::string(obj->ClassName()) + " has no property " +
                                        prop.Name.substr(0, dot));
            }
            if (last) return Value(*obj, *p, prop, read, index);
            // These two faults raise in either mode: the first part is a known property, but it
            // has nothing below it to set.
            if (p->Kind != TTypeKind::Class)
                Fail(prop.Position, prop.Name.substr(0, dot) + " has no sub-properties");
            TObject* sub = p->GetObj(obj);
            if (!sub) Fail(prop.Position, prop.Name.substr(0, dot) + " is nil");
            owner = obj;
            owningProp = p;
            obj = sub;
            start = dot + 1;
        }
    }

    [[noreturn]] void WrongType(const TPropInfo& p, const TFormProperty& prop) const {
        Fail(prop.Position, "wrong value for " + prop.Name + ": expected " +
                                ExpectedValueOf(p.Kind) + ", found " +
                                FormValueKindName(prop.Value.Kind));
    }

    // Sets one value, or queues it if it names a component. Returning false keeps the property as
    // the file had it; a value of the wrong kind raises whether or not reading is strict.
    bool Value(TObject& obj, const TPropInfo& p, const TFormProperty& prop, TReadObject& read,
               std::size_t index) {
        const TFormValue& v = prop.Value;
        try {
            if (p.IsOrdinal()) {
                p.SetOrd(&obj, Ordinal(p, prop));
                return true;
            }
            switch (p.Kind) {
            case TTypeKind::String:
                if (v.Kind != TFormValueKind::String) WrongType(p, prop);
                p.SetStr(&obj, v.StringAsUtf8());
                return true;
            case TTypeKind::Class:
                // A sub-object has no value of its own, just sub-properties. WrongType does not
                // return, so control cannot run on into the next case.
                WrongType(p, prop);
            case TTypeKind::Component:
                if (v.Kind == TFormValueKind::Nil) {
                    p.SetObj(&obj, nullptr);
                    return true;
                }
                if (v.Kind != TFormValueKind::Ident) WrongType(p, prop);
                // A component of another form or data module is not at hand: kept as named.
                if (!FOptions.Strict && v.Text.find('.') != std::string::npos) return false;
                // Returning true here is provisional: ResolveFixup clears the Bound flag again if
                // the name turns out to belong to a placeholder.
                FFixups.push_back({&obj, &p, &prop, &read, index});
                return true;
            case TTypeKind::Method: {
                if (v.Kind == TFormValueKind::Nil) {
                    p.SetMethod(&obj, TMethod());
                    return true;
                }
                if (v.Kind != TFormValueKind::Ident) WrongType(p, prop);
                const TMethod m = FRoot.MethodAddress(v.Text);
                if (!m.Assigned())
                    Fail(prop.Position, "method '" + v.Text + "' of " + prop.Name + " not found");
                p.SetMethod(&obj, m);
                return true;
            }
            default:
                break;
            }
        } catch (const EFormFileError&) {
            // Errors from Fail already have their position and reason. Passing them on keeps the
            // handler below, meant for what the property writers throw, from wrapping them a
            // second time.
            throw;
        } catch (const std::exception& e) {
            Fail(prop.Position, "cannot set " + prop.Name + ": " + e.what());
        }
        return true;
    }

    // Turns conversion faults into form file errors with a position. For an unknown identifier the
    // exception's own text is used.
    std::int64_t Ordinal(const TPropInfo& p, const TFormProperty& prop) const {
        try {
            return FormValueOrdinal(p, prop.Value);
        } catch (const EOrdinalValueError& e) {
            switch (e.Fault()) {
            case EOrdinalValueError::WrongKind:
                WrongType(p, prop);
            case EOrdinalValueError::OutOfRange:
                Fail(prop.Position, "value " + std::to_string(prop.Value.Integer) + " of " +
                                        prop.Name + " is out of range");
            case EOrdinalValueError::NoSuchName:
                break;
            }
            Fail(prop.Position, e.what());
        }
    }

    // The data is a four-byte size, lowest byte first, followed by that many bytes of bitmap. A
    // size of zero is valid and assigns an empty bitmap.
    void BitmapData(TObject* owner, const TPropInfo* owningProp, TBitmap& bitmap,
                    const TFormProperty& prop) {
        const TFormValue& v = prop.Value;
        if (v.Kind != TFormValueKind::Binary)
            Fail(prop.Position, "wrong value for " + prop.Name + ": expected binary data, found " +
                                    FormValueKindName(v.Kind));
        // Guards the reads of bytes 0 to 3 and also the subtraction of 4 below, which would wrap
        // around on shorter data.
        if (v.Bytes.size() < 4) Fail(prop.Position, prop.Name + " is shorter than its size field");
        std::uint32_t size = 0;
        // Builds the number from the highest byte down: 0A 01 00 00 gives 0, 0, 1 and then 1 * 256
        // + 10 = 266, which fits data of 270 bytes in all.
        for (int i = 3; i >= 0; --i)
            size = (size << 8) | v.Bytes[i];
        if (size != v.Bytes.size() - 4)
            Fail(prop.Position, prop.Name + " gives a size of " + std::to_string(size) + " for " +
                                    std::to_string(v.Bytes.size() - 4) + " bytes of bitmap");
        // Decoding into a local image leaves the property as it was if the data is bad or FBitmaps
        // refuses it. The image ends with this function, so whoever receives its address has to
        // copy it.
        TBitmap image;
        try {
            if (size > 0) image.LoadFromBytes(v.Bytes.data() + 4, size, FFileName);
            FBitmaps.Add(image);
            // Through the owner's writer when there is one, as for any other property.
            if (owner && owningProp && owningProp->SetObj)
                owningProp->SetObj(owner, &image);
            else
                bitmap.Assign(&image);
        } catch (const EInvalidGraphic& e) {
            Fail(prop.Position, prop.Name + ": " + e.Reason() + " at offset " +
                                    std::to_string(e.Position()) + " of the bitmap");
        } catch (const std::exception& e) {
            Fail(prop.Position, "cannot set " + prop.Name + ": " + e.what());
        }
    }

    // Sees just what has been read so far. Null therefore means "not yet" to DropLastChild, but an
    // error to ResolveFixup. The root's own name wins over a component with the same name.
    TComponent* FixupTarget(const std::string& name) const {
        // An empty name names nothing, not even a root without a name.
        return name.empty()                   ? nullptr
               : SameText(name, FRoot.Name()) ? &FRoot
                                              : FRoot.FindComponent(name);
    }

    void ResolveFixup(const TFixup& f) {
        const std::string& name = f.Node->Value.Text;
        const std::string& property = f.Node->Name;
        TComponent* target = FixupTarget(name);
        if (!target)
            Fail(f.Node->Position, "component '" + name + "' of " + property + " not found");
        // A placeholder stands for a component of some other class: the reference stays named.
        if (!FOptions.Strict && AsForeign(target)) {
            // The writer is not called, so the property goes back to being kept and
            // NoteKeptReferences can pick it up later in Finish.
            f.Read->Bound[f.Index] = false;
            return;
        }
        try {
            f.Prop->SetObj(f.Instance, target);
        } catch (const std::exception& e) {
            Fail(f.Node->Position, "cannot set " + property + " to " + name + ": " + e.what());
        }
    }

    // Looks through the kept properties for identifiers that match a component, such as a root's
    // Menu = MainMenu1. An identifier that matches none, for instance an enumeration value, gets
    // no entry and stays plain text.
    void NoteKeptReferences(TReadObject& read) const {
        for (std::size_t i = 0; i < read.Node.Properties.size(); ++i) {
            const TFormValue& v = read.Node.Properties[i].Value;
            if (read.Bound[i] || v.Kind != TFormValueKind::Ident || v.Text.empty()) continue;
            const TComponent* target =
                SameText(v.Text, FRoot.Name()) ? &FRoot : FRoot.FindComponent(v.Text);
            if (target)
                read.References.push_back({i, target, target->AliveToken(), target->Name()});
        }
    }

    TComponent& FRoot;
    const std::string& FFileName;
    const TFormReadOptions& FOptions;
    TFormFileRecord& FRecord;
    // Components read and not dropped, in file order with the root first. It does not own them.
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
    // Shared by all bitmaps that this reader loads, not started afresh for each component.
    TBitmapBudget FBitmaps;
    // Where the child RootChild read last starts in FLoaded and FFixups.
    std::size_t FChildLoaded = 0;
    std::size_t FChildFixups = 0;
    // The first reference of a dropped child that could not be set, and how many of FFixups
    // come before it.
    std::exception_ptr FDroppedFailure;
    std::size_t FDroppedFailureAt = 0;
};

} // namespace

// An unregistered class passes, since a file's root is usually a class of the application, such as
// TForm1. A registered class has to inherit from TForm, so a root of class TButton is refused.
void CheckFormRoot(const TFormObject& root, const std::string& fileName) {
    const TClassInfo* info = GetClass(root.ClassName);
    if (info && !info->InheritsFrom(TForm::StaticClassInfo()))
        throw EFormFileError(fileName, root.Position.Where, root.Position.Value,
                             "the root " + root.ClassName + " is not a form");
    if (root.Inline)
        throw EFormFileError(fileName, root.Position.Where, root.Position.Value,
                             "an inline root is a frame, not a form");
}

// Uses up the tree: properties and spellings are moved out of it, and the caller should not read
// it afterwards.
void ReadComponentTree(TFormObject&& tree, TComponent& root, const std::string& fileName,
                       const TFormReadOptions& options) {
    TComponentReader(root, fileName, options).Root(tree);
}

// Holds its own copies of the file name and options because Reader keeps references to them. Both
// must stay declared before Reader, so that they are constructed first and destroyed last.
struct TComponentStreamReader::TState {
    TState(TComponent& root, std::string fileName, const TFormReadOptions& options)
        : FileName(std::move(fileName)), Options(options), Reader(root, FileName, Options) {}

    const std::string FileName;
    const TFormReadOptions Options;
    TComponentReader Reader;
};

TComponentStreamReader::TComponentStreamReader(TComponent& root, const std::string& fileName,
                                               const TFormReadOptions& options)
    : FState(std::make_unique<TState>(root, fileName, options)) {}

// Defined here, where TState is complete, as the unique_ptr needs the full type to delete it.
TComponentStreamReader::~TComponentStreamReader() = default;

// Comes before the other calls. It replaces the root's whole record node, so a footer given to
// RootEnd earlier would be lost.
void TComponentStreamReader::Root(TFormObject&& root) {
    FState->Reader.RootItself(root);
}

void TComponentStreamReader::RootEnd(TFormSpelling&& footer) {
    FState->Reader.RootEnd(std::move(footer));
}

// The child may be discarded after the call, as its properties have moved into the record by then.
void TComponentStreamReader::Child(TFormObject&& child) {
    FState->Reader.RootChild(child);
}

bool TComponentStreamReader::DropLastChild() {
    return FState->Reader.DropLastChild();
}

void TComponentStreamReader::Finish() {
    FState->Reader.Finish();
}

void ReadComponentTree(const TFormObject& tree, TComponent& root, const std::string& fileName,
                       const TFormReadOptions& options) {
    // Copies the tree so that the caller's stays intact. The temporary selects the overload that
    // takes an rvalue, not this one again.
    ReadComponentTree(TFormObject(tree), root, fileName, options);
}
