// SPDX-License-Identifier: MIT
#pragma once
// A form's items one at a time, in file order, as a reader meets them: each object's header, its
// properties, its children, its end. A reader that feeds a writer converts a file without
// holding its whole tree; one that feeds TFormTreeBuilder gives the tree.
#include "platform/streaming/format/FormTree.h"

#include <cstdint>
#include <vector>

// Takes the items in that order; each object's children come between its properties and its
// end.
class TFormSink {
public:
    virtual ~TFormSink() = default;
    // The object's header: class, name, flags and their spelling, without properties or
    // children.
    virtual void BeginObject(TFormObject&& header) = 0;
    // A property of the innermost object begun and not yet ended, in file order.
    virtual void Property(TFormProperty&& property) = 0;
    // The end of the innermost object begun and not yet ended, and how the file spelled it.
    virtual void EndObject(TFormSpelling&& footer) = 0;
};

// A writer of one format: the bytes of the file once the root has ended.
class TFormWriter : public TFormSink {
public:
    // The file, handed over: the writer keeps no copy.
    virtual std::vector<std::uint8_t> TakeBytes() = 0;
};
