// SPDX-License-Identifier: MIT
#pragma once
// The structure panel's tree of a form: every component under the one that holds it in the form
// file's structure (StreamParent), controls in their stacking order first, then the others in
// creation order.
#include "designer/DesignSession.h"
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"

#include <vector>

// rootClass: the form's class as its file names it.
std::vector<TComponentTreeNode> ComponentTreeOf(const TForm& form, const std::string& rootClass,
                                                const std::vector<TComponent*>& selection);
