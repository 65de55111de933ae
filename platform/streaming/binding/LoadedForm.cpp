// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/LoadedForm.h"

#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/binding/StagingForm.h"

std::string TLoadedForm::LoadFile(const std::string& path, const TFormReadOptions& options) {
    return LoadFormFromFile(FForm, path, options);
}

std::string TLoadedForm::LoadTree(TFormObject tree, const std::string& fileName,
                                  const TFormReadOptions& options) {
    return LoadFormFromTree(FForm, std::move(tree), fileName, options);
}

void TLoadedForm::SaveFile(const std::string& path, TFormFormat format,
                           const std::string& rootClassName) const {
    SaveFormToFile(FForm, path, format, rootClassName);
}

std::vector<std::uint8_t> TLoadedForm::SaveBytes(TFormFormat format,
                                                 const std::string& rootClassName) const {
    return SaveFormToBytes(FForm, format, rootClassName);
}

TFormObject TLoadedForm::Tree(const std::string& rootClassName) const {
    return WriteComponentTree(FForm, rootClassName);
}

std::unique_ptr<TForm> TLoadedForm::ReadStaged(TFormObject tree,
                                               const TFormReadOptions& options) const {
    auto staging = std::make_unique<TStagingForm>(FForm);
    ReadComponentTree(std::move(tree), *staging, "", options);
    return staging;
}

std::vector<TComponent*> TLoadedForm::FileChildrenOf(const TComponent& parent) const {
    TFormFileRecord* record = TFormFileRecord::Of(FForm);
    return record ? record->ChildrenOf(parent) : std::vector<TComponent*>{};
}

std::string TLoadedForm::PlaceholderNote() const {
    return ::PlaceholderNote(FForm);
}

void TLoadedForm::HandRecord(TComponent& from, TComponent& to) {
    TFormFileRecord::Hand(from, to);
}

const TComponent* TLoadedForm::StreamParent(const TComponent& component) {
    return ::StreamParent(component);
}

std::vector<TKeptProperty> TLoadedForm::KeptProperties(const TComponent& component) {
    return ::KeptProperties(component);
}

TReadObject* TLoadedForm::KeptOf(const TComponent& component) {
    return TFormFileRecord::KeptOf(component);
}

TReadObject& TLoadedForm::MakeKept(TComponent& component) {
    return TFormFileRecord::MakeKept(component);
}

void TLoadedForm::SetKept(TReadObject& read, const std::string& name, TFormValue value,
                          std::size_t index) {
    TFormFileRecord::SetKept(read, name, std::move(value), index);
}

bool TLoadedForm::IsPlaceholder(const TComponent& component) {
    return AsForeign(&component) != nullptr;
}

std::string TLoadedForm::FileClassName(const TComponent& component) {
    const TForeignObject* foreign = AsForeign(&component);
    return foreign ? foreign->ForeignClassName() : component.ClassName();
}

bool TLoadedForm::IsInherited(const TComponent& component) {
    const TForeignObject* foreign = AsForeign(&component);
    return foreign && foreign->Inherited();
}

bool TLoadedForm::HasBounds(const TFormObject& node) {
    return ::HasBounds(node);
}
