// SPDX-License-Identifier: MIT
#pragma once
// Components to and from form files, through the published-property registry: the reading half
// (ComponentReader.h), the writing half (ComponentWriter.h), and loading into and saving from a
// form.
//
// Nothing of the file is lost: an object of a class that is not registered, and an inherited or
// inline object (whose ancestor is never at hand), becomes a foreign component that keeps it
// (ForeignComponent.h); a property that a known class does not publish, and a reference to a
// placeholder or to a component of another form, is kept with its component as the file had it.
// Saving a component read from a file gives back the file's properties, in the file's order and
// spelling, for what did not change since the load, the writer's for what did, kept properties
// where they were; a property the file did not have goes where the declaration order puts it.
// Children keep the file's order (controls among them their stacking order). So a form loaded
// and saved unchanged gives back the same form tree. A strict read refuses instead what the
// platform does not know, as the error of the file.
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/ComponentReader.h"
#include "platform/streaming/binding/ComponentWriter.h"
#include "platform/streaming/binding/ReadObject.h"
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormFile.h"
#include "platform/streaming/format/FormTree.h"

#include <cstdint>
#include <string>
#include <vector>

// Replaces the form's published properties and the components it owns with those of the form
// file. The file is read into a fresh form first, so on any error the form is as it was. The
// file's root may be of any class of the application's (TForm1): it loads as a TForm, and the
// properties that form files carry on such roots and a TForm has no use for (Scaled, Position,
// OnCreate, ...) are kept. Returns the class name of the file's root.
std::string LoadFormFromTree(TForm& form, const TFormObject& tree, const std::string& fileName,
                             const TFormReadOptions& options = {});
std::string LoadFormFromTree(TForm& form, TFormObject&& tree, const std::string& fileName,
                             const TFormReadOptions& options = {});
std::string LoadFormFromBytes(TForm& form, const std::vector<std::uint8_t>& bytes,
                              const std::string& fileName, const TFormReadOptions& options = {});
std::string LoadFormFromFile(TForm& form, const std::string& path,
                             const TFormReadOptions& options = {});

std::vector<std::uint8_t> SaveFormToBytes(const TForm& form, TFormFormat format,
                                          const std::string& rootClassName = "");
// Writes a temporary file and renames it over path, so a failure leaves the old file whole.
void SaveFormToFile(const TForm& form, const std::string& path, TFormFormat format,
                    const std::string& rootClassName = "");

// The properties of a component (or a root) that the last load kept as the file had them, in
// file order: those its class does not publish, or all of a foreign component's but its bounds.
// For display: they are written back as they are. A value that text cannot hold (a float that
// is not finite, from a binary file) shows as "<why>".
std::vector<TKeptProperty> KeptProperties(const TComponent& component);

// Where a component belongs in the form's structure: the component the file nests it in while
// it stays there (its parent, or a component that is none: the page of a page control, a menu
// holding items), else its parent, else its owner.
const TComponent* StreamParent(const TComponent& component);
