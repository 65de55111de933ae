// SPDX-License-Identifier: MIT
#pragma once
// What a form designer needs of a form loaded from a file, in one place: loading and saving it
// (FormStreaming.h), its tree, reading pasted objects on its behalf (StagingForm.h), the record
// of how the file spelled each component and where it put it (FormFileRecord.h), handing that
// record over to whatever keeps it for undo, the properties kept as the file had them, and the
// placeholders of classes the platform lacks (ForeignComponent.h). A designer reaches the
// binding layer through this header only; the values it shows and takes convert as the reader
// and writer convert them (OrdinalValue.h, brought in whole: a designer uses all of it).
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/ComponentReader.h"
#include "platform/streaming/binding/OrdinalValue.h"
#include "platform/streaming/binding/ReadObject.h"
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormFile.h"
#include "platform/streaming/format/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A form as a designer loads, saves and edits it. A handle: it holds the form by reference, and
// copies refer to the same form.
class TLoadedForm {
public:
    // Of the form, which outlives the handle.
    explicit TLoadedForm(TForm& form) : FForm(form) {}

    // Replaces the form's properties and components with those of the file, the form as it was
    // on any error (EFormFileError naming the file and where). Returns the class of the file's
    // root (TForm1).
    std::string LoadFile(const std::string& path, const TFormReadOptions& options);
    // The same from a tree; fileName names it in errors.
    std::string LoadTree(TFormObject tree, const std::string& fileName,
                         const TFormReadOptions& options = {});
    // Writes the form to path through a temporary file, rootClassName its root's class.
    void SaveFile(const std::string& path, TFormFormat format,
                  const std::string& rootClassName) const;
    // The form's file as bytes.
    std::vector<std::uint8_t> SaveBytes(TFormFormat format, const std::string& rootClassName) const;
    // The form's tree as saving writes it.
    TFormObject Tree(const std::string& rootClassName) const;
    // The objects of the tree's root read into a fresh form whose events bind to this form's
    // methods, for its components to join this form; raises EFormFileError as reading does.
    std::unique_ptr<TForm> ReadStaged(TFormObject tree, const TFormReadOptions& options) const;
    // The live components the file nests in parent, in file order; none for a component (or a
    // form) that no file had.
    std::vector<TComponent*> FileChildrenOf(const TComponent& parent) const;
    // The line on the form's placeholders (PlaceholderNote of ForeignComponent.h); empty when
    // there are none.
    std::string PlaceholderNote() const;

    // Gives the file record of from to to: the form's record goes to a holder while an undo
    // step keeps it, and back.
    static void HandRecord(TComponent& from, TComponent& to);
    // Where a component belongs in the form's structure: the component the file nests it in
    // while it stays there, else its parent, else its owner.
    static const TComponent* StreamParent(const TComponent& component);
    // The properties the last load kept as the file had them, in file order, for display.
    static std::vector<TKeptProperty> KeptProperties(const TComponent& component);
    // What the file kept of the component as it had it; nullptr when no file had it.
    static TReadObject* KeptOf(const TComponent& component);
    // The same, made empty for a component no file had (owned by a root).
    static TReadObject& MakeKept(TComponent& component);
    // Sets the kept property of that name where the file had it, keeping its spelling, or adds
    // it at index (clamped).
    static void SetKept(TReadObject& read, const std::string& name, TFormValue value,
                        std::size_t index);

    // Whether the component is a placeholder of an object the platform could not make.
    static bool IsPlaceholder(const TComponent& component);
    // The class the file names for a placeholder, else the component's own.
    static std::string FileClassName(const TComponent& component);
    // Whether the component is an inherited placeholder, which keeps its ancestor's name and
    // cannot be renamed or deleted.
    static bool IsInherited(const TComponent& component);
    // Whether reading makes a placeholder control of the object (it has all four bounds).
    static bool HasBounds(const TFormObject& node);

private:
    TForm& FForm;
};
