// SPDX-License-Identifier: MIT
#include "designer/PastedComponents.h"

#include "designer/Naming.h"
#include "designer/PropertyValue.h"
#include "platform/components/ClassRegistry.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>
#include <string>

namespace {

// A reference the staging form cannot resolve: to a component of the form, or to the form.
struct TLateReference {
    // Names instead of pointers: they are taken from the tree before its components exist, and
    // looked up once those are in the form.
    std::string Component;
    std::string Property;
    std::string Target;
};

// For "Glyph.Data" without a property of that path, the part before the last dot, "Glyph", has to
// be a bitmap property.
bool Publishes(const TClassInfo& info, const TFormProperty& p) {
    if (FindPropertyPath(info, p.Name)) return true;
    // A bitmap's picture is written as its Data.
    const std::size_t dot = p.Name.rfind('.');
    if (dot == std::string::npos || !SameText(p.Name.substr(dot + 1), "Data")) return false;
    const TPropInfo* bitmap = FindPropertyPath(info, p.Name.substr(0, dot));
    return bitmap && IsBitmapProperty(*bitmap);
}

// One object that fails, at any depth, makes the whole branch fail.
bool InPlace(const TFormObject& node) {
    const TClassInfo* info = GetClass(node.ClassName);
    if (!info || node.Inherited || node.Inline) return false;
    for (const TFormProperty& p : node.Properties) {
        if (!Publishes(*info, p)) return false;
        // A reference to another form's component is kept as named.
        const TPropInfo* prop = FindPropertyPath(*info, p.Name);
        if (prop && prop->Kind == TTypeKind::Component && p.Value.Kind == TFormValueKind::Ident &&
            p.Value.Text.find('.') != std::string::npos)
            return false;
    }
    return std::all_of(node.Children.begin(), node.Children.end(), InPlace);
}

void CollectNames(const TFormObject& node, TTakenNames& names) {
    names.insert(NameKey(node.Name));
    for (const TFormObject& child : node.Children)
        CollectNames(child, names);
}

// Needs objects that passed PastableInPlace: the class is dereferenced unchecked. A reference to a
// pasted name stays in the tree for the reader; the others move to late.
void TakeLateReferences(TFormObject& node, const TTakenNames& pasted,
                        std::vector<TLateReference>& late) {
    const TClassInfo& info = *GetClass(node.ClassName);
    std::erase_if(node.Properties, [&](const TFormProperty& p) {
        const TPropInfo* prop = FindPropertyPath(info, p.Name);
        if (!prop || prop->Kind != TTypeKind::Component || p.Value.Kind != TFormValueKind::Ident ||
            pasted.contains(NameKey(p.Value.Text)))
            return false;
        late.push_back({node.Name, p.Name, p.Value.Text});
        return true;
    });
    for (TFormObject& child : node.Children)
        TakeLateReferences(child, pasted, late);
}

} // namespace

bool PastableInPlace(const std::vector<TFormObject>& objects) {
    return std::all_of(objects.begin(), objects.end(), InPlace);
}

void PasteComponents(TForm& form, TWinControl& target, std::vector<TFormObject> objects,
                     const TFormReadOptions& options, TFormChange& change) {
    // All names are collected before any reference is judged, because an object may refer to one
    // that comes after it.
    TTakenNames pasted;
    for (const TFormObject& node : objects)
        CollectNames(node, pasted);
    std::vector<TLateReference> late;
    for (TFormObject& node : objects)
        TakeLateReferences(node, pasted, late);
    TFormObject holder;
    holder.ClassName = "TForm";
    holder.Children = std::move(objects);
    // Objects that do not read raise here, before any component has moved into the form.
    const std::unique_ptr<TForm> staging = TLoadedForm(form).ReadStaged(std::move(holder), options);
    std::vector<TComponent*> read;
    // The list is taken first, so that the walk does not depend on the staging form's own list
    // while its components change owner.
    for (int i = 0; i < staging->ComponentCount(); ++i)
        read.push_back(staging->Components(i));
    for (TComponent* c : read) {
        form.InsertComponent(c);
        change.Created(*c);
        c->SetDesigning(true);
    }
    // Only controls directly on the staging form get the target as parent; nested ones keep the
    // parent they were read with.
    for (TComponent* c : read)
        if (auto* control = dynamic_cast<TControl*>(c);
            control && control->Parent() == staging.get())
            control->SetParent(&target);
    // This comes last, since both the component and its target are looked up by name in the form.
    for (const TLateReference& r : late) {
        const TPropertyTarget at = ResolvePath(*form.FindComponent(r.Component), r.Property);
        WriteValue(at, ConvertValue(at, TFormValue::OfIdent(r.Target), form));
    }
}
