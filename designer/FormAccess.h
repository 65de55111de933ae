#pragma once
// The few calls through which the designer reaches the form's parenthood and mouse routing, so
// that the designer follows the platform's forms in one place.
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/Rect.h"

#include <vector>

// The controls placed on the form, bottom first.
std::vector<TControl*> ControlsOf(const TForm& form);
// Puts a new control on the form, on top of the others.
void PlaceOnForm(TControl& control, TForm& form);
// The topmost visible control under the point, enabled or not.
TControl* ControlAt(const TForm& form, int x, int y);

// Pointer input for the form's controls, as a window would pass it on.
void FormMouseDown(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
void FormMouseUp(TForm& form, TMouseButton button, TShiftState shift, int x, int y);
void FormMouseMove(TForm& form, TShiftState shift, int x, int y);
void FormMouseLeave(TForm& form);
// The controls that pointer input reaches now: the one under the pointer and the one holding
// the capture (either may be null).
std::vector<TControl*> PointerControls(const TForm& form);
