// SPDX-License-Identifier: MIT
#pragma once
// The few calls through which the designer reaches the form's parenthood and mouse routing, so
// that the designer follows the platform's forms in one place.
//
// Controls nest: a control sits on a parent (the form, or a placeholder of a panel that a form
// file nests it in), its bounds relative to the parent's client area. The designer speaks form
// client coordinates to its callers and converts.
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

// Names as the designer speaks them: a component that a frame owns is named through the frame
// ("FrameA.Edit1"), since frames name what they hold themselves.
std::string DesignName(const TComponent& component, const TComponent& form);
// The component of that name, nullptr when there is none.
TComponent* FindDesignComponent(const TComponent& form, const std::string& name);

// A coordinate moved by an offset; raises EInvalidOperation for one that would leave the int
// range, as a control refuses bounds past it.
int Shifted(int value, std::int64_t by);
// The controls placed on the parent, bottom first.
std::vector<TControl*> ControlsOf(const TWinControl& parent);
// Puts a new control on the parent, on top of the others.
void PlaceIn(TControl& control, TWinControl& parent);
// The control's bounds in the form's client coordinates.
TRect FormBoundsOf(const TControl& control);
// Where the parent's client area starts in the form's client coordinates.
TPoint FormOriginOf(const TWinControl& parent);

// Whether new controls (dropped or pasted) may go into the parent: the form does, and a
// placeholder that already holds a control of its own (one the file or the designer put right in
// it), which shows that its class is a container. Other placeholders (labels, edits, empty
// panels) do not: nothing tells that their class can hold controls, and a file with a button
// inside a label would not load where the label's class lives.
bool TakesControls(const TWinControl& parent);
// The innermost parent that takes new controls, from control (which may be one) outwards; the
// form when there is none.
TWinControl& ContainerOf(TControl* control, TForm& form);
// Pointer input for the form's controls, as a window would pass it on.
void FormMouseDown(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
void FormMouseUp(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
void FormMouseMove(TForm& form, TShiftState shift, int x, int y);
void FormMouseLeave(TForm& form);
// The controls that pointer input reaches now: the one under the pointer and the one holding
// the capture (either may be null).
std::vector<TControl*> PointerControls(const TForm& form);
