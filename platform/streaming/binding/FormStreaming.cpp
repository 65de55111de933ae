// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/FormStreaming.h"

#include "platform/components/ClassRegistry.h"
#include "platform/components/TypeInfo.h"
#include "platform/streaming/binding/ComponentSink.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/binding/StagingForm.h"
#include "platform/streaming/format/TextForm.h"

#include <exception>
#include <memory>

namespace {

// Every published property but the name, which the caller has already moved.
void CopyProperties(const TForm& from, TForm& to) {
    for (const TPropInfo* p : TForm::StaticClassInfo().Properties()) {
        if (SameText(p->Name, "Name")) continue;
        if (p->IsOrdinal()) {
            if (p->SetOrd) p->SetOrd(&to, p->GetOrd(&from));
            continue;
        }
        switch (p->Kind) {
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
        default:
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

// Gives the form what was read into the staging form: its name, properties, components and
// controls, and the file record. rootAt: where the file's root is, for the error of a name
// the form's owner refuses.
void TakeStaged(TForm& form, TStagingForm& staging, const TFormPosition& rootAt,
                const std::string& fileName) {
    // The name is all that can still be refused (taken within the form's owner); after it the
    // form takes the new state.
    try {
        form.SetName(staging.Name());
    } catch (const std::exception& e) {
        throw EFormFileError(fileName, rootAt.Where, rootAt.Value, e.what());
    }
    while (form.ComponentCount() > 0)
        delete form.Components(form.ComponentCount() - 1);
    form.ReserveComponents(static_cast<std::size_t>(staging.ComponentCount()));
    std::vector<TComponent*> moved;
    moved.reserve(static_cast<std::size_t>(staging.ComponentCount()));
    for (int i = 0; i < staging.ComponentCount(); ++i)
        moved.push_back(staging.Components(i));
    // A move is told to both forms, whose notifications may drop references to the component:
    // each component's own are noted as it moves, while it is in cache, and set again once all
    // have moved.
    std::vector<TReference> references;
    for (TComponent* c : moved) {
        CollectReferences(*c, references, 0);
        form.InsertComponent(c);
    }
    for (const TReference& r : references)
        r.Prop->SetObj(r.Instance, r.Target);
    // The size at once: one new surface for the form, not one for Width and one for Height.
    form.SetBounds(staging.Left(), staging.Top(), staging.Width(), staging.Height());
    CopyProperties(staging, form);
    // Controls keep their order, and so their stacking, on the new parent.
    std::vector<TControl*> controls;
    for (int i = 0; i < staging.ControlCount(); ++i)
        controls.push_back(staging.Controls(i));
    for (TControl* c : controls)
        c->SetParent(&form);
    TFormFileRecord::Hand(staging, form);
    // The form's class may write more than the staging form's.
    RememberLoadedState(*TFormFileRecord::Of(form), form);
}

} // namespace

std::string LoadFormFromTree(TForm& form, const TFormObject& tree, const std::string& fileName,
                             const TFormReadOptions& options) {
    return LoadFormFromTree(form, TFormObject(tree), fileName, options);
}

std::string LoadFormFromTree(TForm& form, TFormObject&& tree, const std::string& fileName,
                             const TFormReadOptions& options) {
    CheckFormRoot(tree, fileName);
    const std::string rootClass = tree.ClassName;
    const TFormPosition rootAt = tree.Position;
    auto staging = std::make_unique<TStagingForm>(form);
    ReadComponentTree(std::move(tree), *staging, fileName, options);
    TakeStaged(form, *staging, rootAt, fileName);
    return rootClass;
}

std::string LoadFormFromBytes(TForm& form, const std::vector<std::uint8_t>& bytes,
                              const std::string& fileName, const TFormReadOptions& options) {
    auto staging = std::make_unique<TStagingForm>(form);
    TComponentStreamReader reader(*staging, fileName, options);
    TComponentSink sink(reader, fileName);
    ReadFormData(bytes, fileName, sink);
    sink.Finish();
    TakeStaged(form, *staging, sink.RootPosition(), fileName);
    return sink.RootClassName();
}

std::string LoadFormFromFile(TForm& form, const std::string& path,
                             const TFormReadOptions& options) {
    return LoadFormFromBytes(form, ReadFormFileBytes(path), path, options);
}

std::vector<std::uint8_t> SaveFormToBytes(const TForm& form, TFormFormat format,
                                          const std::string& rootClassName) {
    return WriteFormData(WriteComponentTree(form, rootClassName), format);
}

void SaveFormToFile(const TForm& form, const std::string& path, TFormFormat format,
                    const std::string& rootClassName) {
    WriteFormFile(path, WriteComponentTree(form, rootClassName), format);
}

std::vector<TKeptProperty> KeptProperties(const TComponent& component) {
    const TReadObject* read = nullptr;
    if (const TForeignObject* foreign = AsForeign(&component))
        read = &foreign->Read();
    else if (TFormFileRecord* ofRoot = TFormFileRecord::Of(component))
        read = ofRoot->ReadOf(component);
    else if (TFormFileRecord* record =
                 component.Owner() ? TFormFileRecord::Of(*component.Owner()) : nullptr)
        read = record->ReadOf(component);
    std::vector<TKeptProperty> kept;
    if (!read) return kept;
    for (const TFormProperty* p : read->KeptProperties()) {
        try {
            kept.push_back({p->Name, WriteTextFormValue(p->Value, p->Name)});
        } catch (const EFormFileError& e) {
            // Only a binary file holds such a value (a float that is not finite): say why.
            kept.push_back({p->Name, "<" + e.Reason() + ">"});
        }
    }
    return kept;
}

const TComponent* StreamParent(const TComponent& component) {
    TFormFileRecord* record = component.Owner() ? TFormFileRecord::Of(*component.Owner()) : nullptr;
    if (record && record->HeldByFileParent(component))
        if (const TComponent* parent = record->FileParentOf(component)) return parent;
    if (const TComponent* parent = component.GetParentComponent()) return parent;
    return component.Owner();
}
