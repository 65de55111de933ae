// SPDX-License-Identifier: MIT
#pragma once
// Non-visual components: those of the form that are no controls and that the form file puts on
// the form itself (popup menus, and placeholders of classes such as timers). The file keeps
// their place on the form as Left and Top, which no class publishes here: they are kept
// properties, read and written through the form's tree.
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/Rect.h"
#include "platform/streaming/FormTree.h"

#include <vector>

// In the form's creation order.
std::vector<TComponent*> NonVisualComponentsOf(const TForm& form);
bool IsNonVisual(const TForm& form, const TComponent& component);
// Left and Top as the file gave them; (0, 0) when it gave none.
TPoint NonVisualPosition(const TComponent& component);
// The icon the designer shows, in form coordinates.
TRect NonVisualIconRect(const TComponent& component);
// The topmost icon under the point (the last created); nullptr when none.
TComponent* NonVisualAt(const TForm& form, int x, int y);
// Sets Left and Top of the component's object in a form tree, where the file puts them.
void SetNonVisualPosition(TFormObject& node, TPoint position);
