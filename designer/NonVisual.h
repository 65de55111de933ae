// SPDX-License-Identifier: MIT
#pragma once
// Non-visual components: those of the form that are no controls and that the form file puts on
// the form itself (popup menus, and placeholders of classes such as timers). The file keeps
// their place on the form as Left and Top, which no class publishes here: they are properties
// that the form file record keeps, changed there in their place and spelling.
#include "platform/components/Component.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/Rect.h"

#include <vector>

// In the form's creation order.
std::vector<TComponent*> NonVisualComponentsOf(const TForm& form);
// Whether the component is one of the form's non-visual ones.
bool IsNonVisual(const TForm& form, const TComponent& component);
// Left and Top as the file gave them; (0, 0) when it gave none.
TPoint NonVisualPosition(const TComponent& component);
// The icon the designer shows, in form coordinates.
TRect NonVisualIconRect(const TComponent& component);
// The topmost of the icons (the form's non-visual components) under the point, the last
// created; nullptr when none.
TComponent* NonVisualAt(const std::vector<TComponent*>& icons, int x, int y);
// Sets Left and Top where the file has them, else first (Top after Left), as designers write
// them. Within an action, the component is touched for what is kept (FormChange.h).
void SetNonVisualPosition(TComponent& component, TPoint position);
