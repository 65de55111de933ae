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

#include <string>

struct TFormReadOptions {
    // Unknown classes, inherited and inline objects and properties a known class does not
    // publish are errors; only the designer properties of form roots are taken.
    bool Strict = false;
};

// Reads tree into root, a component that nothing has been read into yet. On error root is left
// half-read: read into a fresh root and drop it on failure (LoadFormFromTree does).
void ReadComponentTree(const TFormObject& tree, TComponent& root, const std::string& fileName,
                       const TFormReadOptions& options = {});
// The same, taking the tree's properties rather than copying them.
void ReadComponentTree(TFormObject&& tree, TComponent& root, const std::string& fileName,
                       const TFormReadOptions& options = {});
