// SPDX-License-Identifier: MIT
#pragma once
// The writing half of component streaming; FormStreaming.h saves forms with it.
//
// Writing walks each component's published properties in declaration order and writes what the
// stored rules and defaults call for: enumerations and sets by identifier, colours by name where
// they have one, sub-objects as dotted sub-properties (only what they have to write), bitmaps as
// their binary Data (only when not empty), events as the names of methods of the root (only
// when the root has such a method), component references by name. An empty string is written
// as '' when the class's constructor gives the property a non-empty value, so that it reloads
// empty. Where the root has a file record (FormFileRecord.h), what did not change since the load
// goes back as the file had it.
#include "platform/components/Component.h"
#include "platform/streaming/format/FormTree.h"

#include <memory>
#include <string>
#include <vector>

class TComponentWriter;
class TFormFileRecord;
class TPropertyWriter;

// The tree of root and the components it streams. rootClassName replaces root's own class name
// in the file (a form loaded from "TForm1" is saved as one); empty keeps the class the root was
// read as, or else its own.
TFormObject WriteComponentTree(const TComponent& root, const std::string& rootClassName = "");

// Notes in the record what the writer makes of a component read (the root among them), as the
// state the file gave: saving compares with it to tell what changed. A reader notes each
// component in the order they were read, which is the order they lie in memory, with one
// writer for all of them.
void RememberLoadedState(TFormFileRecord& record, const TComponent& component,
                         TPropertyWriter& writer);
// The same with a writer of its own (a form that took a staging form's components writes more).
void RememberLoadedState(TFormFileRecord& record, const TComponent& component);

// What the writer makes of components of one root, as if no file had been read: their properties
// in declaration order, as the stored rules and defaults call for. A control that a file nests
// in a foreign component has its Left and Top inside that component's, as the file has them.
class TPropertyWriter {
public:
    explicit TPropertyWriter(const TComponent& root);
    ~TPropertyWriter();

    // Raises EFormFileError for a value the format has no name for.
    std::vector<TFormProperty> Written(const TComponent& component);

private:
    std::unique_ptr<TComponentWriter> FWriter;
};
