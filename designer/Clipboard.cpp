// SPDX-License-Identifier: MIT
#include "designer/Clipboard.h"

#include "designer/DesignErrors.h"
#include "designer/Naming.h"
#include "designer/PropertyValue.h"
#include "platform/components/ClassRegistry.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/LoadedForm.h"
#include "platform/streaming/format/TextForm.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace {

using TRenames = std::unordered_map<std::string, std::string>; // upper-cased old name: new name

// Pasted text sits inside a holder object one line above it.
constexpr const char* kHolderStart = "object Clipboard: TForm\r\n";
// The leading line break closes a last line the text leaves open, so this "end" starts a line of
// its own.
constexpr const char* kHolderEnd = "\r\nend\r\n";

// Looks only at the first word, in any letter case, after leading blanks and one UTF-8 byte order
// mark. Empty or blank text gives false; "Object Panel1: TPanel" gives true. Whether the rest
// reads is left to ReadTextForm.
bool StartsAsFormText(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string::npos) return false;
    if (text.compare(at, 3, "\xEF\xBB\xBF") == 0) at += 3;
    std::string word;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
    return word == "object" || word == "inherited" || word == "inline";
}

void ShiftLines(TFormObject& node) {
    if (node.Position.Where == EFormFileError::wLine && node.Position.Value > 0)
        --node.Position.Value;
    for (TFormProperty& p : node.Properties)
        if (p.Position.Where == EFormFileError::wLine && p.Position.Value > 0) --p.Position.Value;
    for (TFormObject& child : node.Children)
        ShiftLines(child);
}

// A whole form file's root: its components are what is pasted. Roots are of the application's
// own form classes, which are not registered here, but carry what designers write of forms
// only; a copied panel of a class the platform lacks is pasted as it is.
bool IsFormRoot(const TFormObject& node) {
    // For a registered class its ancestry alone decides; the property names below are looked at
    // only when the class is unknown.
    const TClassInfo* info = GetClass(node.ClassName);
    if (info) return info->InheritsFrom(TForm::StaticClassInfo());
    return std::any_of(node.Properties.begin(), node.Properties.end(), [](const TFormProperty& p) {
        for (const char* name :
             {"ClientWidth", "ClientHeight", "PixelsPerInch", "TextHeight", "OldCreateOrder"})
            if (SameText(p.Name, name)) return true;
        return false;
    });
}

// Goes from the top down and adds each final name to taken, so a later object cannot get the name
// of an earlier one. Nameless objects get a name too, but no entry in renames, as nothing can
// refer to them.
void Rename(const TComponent& form, TFormObject& node, TTakenNames& taken, TRenames& renames) {
    if (node.Name.empty() || IsNameTaken(form, node.Name, taken)) {
        const std::string name = NewComponentName(form, node.ClassName, taken);
        // emplace keeps the entry already there, so when one old name is replaced twice,
        // references follow the first replacement.
        if (!node.Name.empty()) renames.emplace(NameKey(node.Name), name);
        node.Name = name;
    }
    taken.insert(NameKey(node.Name));
    // A frame names what it holds itself: its inherited children keep their ancestor's names.
    if (node.Inline) return;
    for (TFormObject& child : node.Children)
        Rename(form, child, taken, renames);
}

// Unlike Rename, this also goes into inline frames, so that references to what a frame holds count
// as pasted and are not dropped.
void CollectNames(const TFormObject& node, TTakenNames& names) {
    if (!node.Name.empty()) names.insert(NameKey(node.Name));
    for (const TFormObject& child : node.Children)
        CollectNames(child, names);
}

// Settles each property that names a component: a renamed target gets its new name, a target
// pasted or on the form stays, and for others the property is erased. Objects of unregistered
// classes keep their properties, since nothing tells which of them are references.
void FixReferences(const TComponent& form, TFormObject& node, const TTakenNames& pasted,
                   const TRenames& renames) {
    if (const TClassInfo* info = GetClass(node.ClassName)) {
        std::erase_if(node.Properties, [&](TFormProperty& p) {
            const TPropInfo* prop = FindPropertyPath(*info, p.Name);
            if (!prop || prop->Kind != TTypeKind::Component ||
                p.Value.Kind != TFormValueKind::Ident)
                return false;
            const std::string key = NameKey(p.Value.Text);
            // Asked before the form is: a name replaced for a clash is on the form as well, and
            // the reference would otherwise go to the old component instead of the pasted one. If
            // Button1 was pasted as Button2, a reference to Button1 becomes Button2.
            if (const auto renamed = renames.find(key); renamed != renames.end()) {
                p.Value.Text = renamed->second;
                return false;
            }
            return !pasted.contains(key) && !IsNameTaken(form, p.Value.Text);
        });
    }
    for (TFormObject& child : node.Children)
        FixReferences(form, child, pasted, renames);
}

// Called for the outermost objects only: children are placed relative to their parent and move
// with it. With offset 8, a Left of 16 becomes 24, and a missing Left counts as 0 and is added as
// 8. A value that is no integer stays.
void Offset(TFormObject& node, int offset) {
    // A control, or what the form reader makes a placeholder control of.
    const TClassInfo* info = GetClass(node.ClassName);
    if (info ? !info->InheritsFrom(TControl::StaticClassInfo()) : !TLoadedForm::HasBounds(node))
        return;
    for (const char* name : {"Left", "Top"}) {
        auto it = std::find_if(node.Properties.begin(), node.Properties.end(),
                               [&](const TFormProperty& p) { return SameText(p.Name, name); });
        if (it == node.Properties.end())
            node.Properties.push_back({name, TFormValue::OfInteger(offset)});
        else if (it->Value.Kind == TFormValueKind::Integer)
            it->Value.Integer += offset;
    }
}

// A match is written with all it holds and not searched further, so a selected child of a selected
// panel is not written twice. The root itself is not compared.
void AddComponentsText(const TFormObject& node, const std::vector<std::string>& names,
                       std::string& text) {
    for (const TFormObject& child : node.Children) {
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& n) { return SameText(n, child.Name); }))
            text += WriteTextForm(child, TFormLayout::Canonical);
        else
            AddComponentsText(child, names, text);
    }
}

} // namespace

std::string ComponentsText(const TFormObject& formTree, const std::vector<std::string>& names) {
    std::string text;
    AddComponentsText(formTree, names, text);
    return text;
}

// Climbs from the component to the form, then walks the same path down the tree by name. For the
// form itself the path is empty and the root is returned. The reference points into formTree, so
// it lasts only until the child lists on its path change or the tree is moved.
TFormObject& NodeOf(TFormObject& formTree, const TComponent& form, const TComponent& component) {
    std::vector<const TComponent*> path;
    for (const TComponent* c = &component; c && c != &form; c = TLoadedForm::StreamParent(*c))
        path.push_back(c);
    TFormObject* node = &formTree;
    for (auto c = path.rbegin(); c != path.rend(); ++c) {
        const auto child =
            std::find_if(node->Children.begin(), node->Children.end(),
                         [&](const TFormObject& o) { return SameText(o.Name, (*c)->Name()); });
        if (child == node->Children.end())
            throw EDesignError((*c)->Name() + " is not in the form's text");
        node = &*child;
    }
    return *node;
}

std::vector<TFormObject> PastedObjects(const TComponent& form, const std::string& text,
                                       int offset) {
    if (!StartsAsFormText(text))
        throw EDesignError("the text is no form text: it does not start with 'object'");
    TFormObject holder;
    try {
        holder = ReadTextForm(kHolderStart + text + kHolderEnd, "");
    } catch (const EFormFileError& e) {
        const int line = static_cast<int>(e.Position());
        throw EDesignError(e.Reason(), line > 1 ? line - 1 : 1);
    }
    ShiftLines(holder);
    // Pasted components are new to the form's file: written as it writes new ones.
    ForgetSpelling(holder);
    std::vector<TFormObject> objects = std::move(holder.Children);
    // Only a form standing alone is unwrapped; its own properties are dropped and its components
    // take its place.
    if (objects.size() == 1 && IsFormRoot(objects.front()))
        objects = std::move(objects.front().Children);
    // Reached also by a whole form that has no components.
    if (objects.empty()) throw EDesignError("the text holds no components");

    // Collected before Rename overwrites the names, because the references in the text still use
    // the old ones.
    TTakenNames original;
    for (const TFormObject& node : objects)
        CollectNames(node, original);
    TTakenNames taken;
    TRenames renames;
    for (TFormObject& node : objects)
        Rename(form, node, taken, renames);
    // A second pass, since an object may refer to one that comes later in the text: renames has to
    // be complete before references are changed.
    for (TFormObject& node : objects) {
        FixReferences(form, node, original, renames);
        Offset(node, offset);
    }
    return objects;
}
