// SPDX-License-Identifier: MIT
#pragma once
// The reading half of component streaming; FormStreaming.h loads forms with it.
//
// Reading creates the child components through the class registry, owned by the root (or by the
// inline frame that holds them), with csLoading set on every component read until the whole
// file is in; then each gets Loaded. Properties go through their writers, sub-properties to the
// owned objects in place, events through the root's MethodAddress. Values of the wrong type,
// unknown identifiers and methods and references to components that are not there raise
// EFormFileError with the line or offset in the file. The root gets a file record
// (FormFileRecord.h) of what the file said.
#include "platform/components/Component.h"
#include "platform/streaming/format/FormTree.h"

#include <memory>
#include <string>

struct TFormReadOptions {
    // Unknown classes, inherited and inline objects and properties a known class does not
    // publish are errors; only the designer properties of form roots are taken.
    bool Strict = false;
};

// Raises the error a load raises for a file whose root is no form (it is of a class that is not
// one, or inline); the root's header is enough to tell.
void CheckFormRoot(const TFormObject& root, const std::string& fileName);

// Reads tree into root, a component that nothing has been read into yet. On error root is left
// half-read: read into a fresh root and drop it on failure (LoadFormFromTree does).
void ReadComponentTree(const TFormObject& tree, TComponent& root, const std::string& fileName,
                       const TFormReadOptions& options = {});
// The same, taking the tree's properties rather than copying them.
void ReadComponentTree(TFormObject&& tree, TComponent& root, const std::string& fileName,
                       const TFormReadOptions& options = {});

// The same one object at a time, for a reader that never holds the whole tree: the root's header
// and properties, each child of the root with all it holds, in file order, then Finish. Each step
// raises what ReadComponentTree raises there; after an error the reader is done with.
class TComponentStreamReader {
public:
    // Reads into root, a component that nothing has been read into yet, as ReadComponentTree.
    TComponentStreamReader(TComponent& root, const std::string& fileName,
                           const TFormReadOptions& options = {});
    ~TComponentStreamReader();
    TComponentStreamReader(const TComponentStreamReader&) = delete;
    TComponentStreamReader& operator=(const TComponentStreamReader&) = delete;

    // The root's header and properties, without children.
    void Root(TFormObject&& root);
    // How the file spelled the root's end, which comes after its children.
    void RootEnd(TFormSpelling&& footer);
    // A child of the root, with the objects it holds.
    void Child(TFormObject&& child);
    // Destroys what the last Child read, once the references it makes are set, for a strict
    // check that keeps only what later objects may name: false, keeping it, while one of them
    // names a component not read yet. A reference that cannot be set is raised by Finish, where
    // ReadComponentTree would raise it. A component named later must not be dropped: the reader
    // would not find it.
    bool DropLastChild();
    // Sets the references and ends the load of what is left.
    void Finish();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
