#pragma once
// Components to and from form files, through the published-property registry.
//
// Writing walks each component's published properties in declaration order and writes what the
// stored rules and defaults call for: enumerations and sets by identifier, colours by name where
// they have one, sub-objects as dotted sub-properties (only what they have to write), bitmaps as
// their binary Data (only when not empty), events as the names of methods of the root (only
// when the root has such a method), component references by name. An empty string is written
// as '' when the class's constructor gives the property a non-empty value, so that it reloads
// empty.
//
// Reading creates the child components through the class registry, owned by the root, with
// csLoading set on every component read until the whole file is in; then each gets Loaded.
// Properties go through their writers, sub-properties to the owned objects in place, events
// through the root's MethodAddress. Unknown classes, properties, identifiers and methods and
// values of the wrong type raise EFormFileError with the line or offset in the file.
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/FormErrors.h"
#include "platform/streaming/FormFile.h"
#include "platform/streaming/FormTree.h"

#include <cstdint>
#include <string>
#include <vector>

// The tree of root and the components it streams. rootClassName replaces root's own class name
// in the file (a form loaded from "TForm1" is saved as one); empty keeps it.
TFormObject WriteComponentTree(const TComponent& root, const std::string& rootClassName = "");

// Reads tree into root, a component that nothing has been read into yet. On error root is left
// half-read: read into a fresh root and drop it on failure (LoadFormFromTree does).
void ReadComponentTree(const TFormObject& tree, TComponent& root, const std::string& fileName);

// Replaces the form's published properties and the components it owns with those of the form
// file. The file is read into a fresh form first, so on any error the form is as it was. The
// file's root may be of any class of the application's (TForm1): it loads as a TForm; the
// properties that form files carry on such roots and a TForm has no use for (Scaled, Position,
// OnCreate, ...) are accepted there and ignored. Returns the class name of the file's root.
std::string LoadFormFromTree(TForm& form, const TFormObject& tree, const std::string& fileName);
std::string LoadFormFromBytes(TForm& form, const std::vector<std::uint8_t>& bytes,
                              const std::string& fileName);
std::string LoadFormFromFile(TForm& form, const std::string& path);

std::vector<std::uint8_t> SaveFormToBytes(const TForm& form, TFormFormat format,
                                          const std::string& rootClassName = "");
// Writes a temporary file and renames it over path, so a failure leaves the old file whole.
void SaveFormToFile(const TForm& form, const std::string& path, TFormFormat format,
                    const std::string& rootClassName = "");
