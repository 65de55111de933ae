// SPDX-License-Identifier: MIT
#pragma once
// The clipboard's form text: components copied as the text writer writes them, and form text
// (copied components, or a whole form file) turned into objects that can join the form.
#include "platform/components/Component.h"
#include "platform/streaming/format/FormTree.h"

#include <string>
#include <vector>

// The objects of the selected components, as the form's own tree holds them, one after another
// in the tree's order; one inside another selected comes with that one only.
std::string ComponentsText(const TFormObject& formTree, const std::vector<std::string>& names);

// The object of a component (or of the form itself) in the form's own tree, found through what
// holds it. Raises EDesignError when the tree has none.
TFormObject& NodeOf(TFormObject& formTree, const TComponent& form, const TComponent& component);

// The components of the text, ready to be added to the form's tree: names that clash with the
// form's (or with each other) are replaced by new ones (references among them follow),
// references to components that are neither pasted nor on the form are dropped, and controls
// move by offset pixels. Raises EDesignError with the line of the text for a text that does not
// read.
std::vector<TFormObject> PastedObjects(const TComponent& form, const std::string& text, int offset);
