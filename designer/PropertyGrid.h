// SPDX-License-Identifier: MIT
#pragma once
// The property grid's rows, built from the published-property registry: the properties (or
// the events) that every selected object has, each level in alphabetical order, with the value
// as the text form writes it.
#include "designer/DesignSession.h"
#include "platform/components/Component.h"

#include <vector>

// objects: the selected components (at least one); root: the form they are on.
std::vector<TPropertyGridRow> PropertyGridRowsOf(const std::vector<TComponent*>& objects,
                                                 TPropertyGridPage page, const TComponent& root);
