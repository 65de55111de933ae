/*
 * Passes the designer's questions and pointer events straight on to the form, keeping no state of
 * its own.
 */
#include "designer/FormAccess.h"

std::vector<TControl*> ControlsOf(const TForm& form) {
    std::vector<TControl*> controls;
    controls.reserve(static_cast<std::size_t>(form.ControlCount()));
    for (int i = 0; i < form.ControlCount(); ++i)
        controls.push_back(form.Controls(i));
    return controls;
}

void PlaceOnForm(TControl& control, TForm& form) {
    control.SetParent(&form);
}

TControl* ControlAt(const TForm& form, int x, int y) {
    return form.ControlAtPos(x, y, true);
}

void FormMouseDown(TForm& form, TMouseButton button, TShiftState shift, int x, int y) {
    form.MouseDown(button, shift, x, y);
}

void FormMouseUp(TForm& form, TMouseButton button, TShiftState shift, int x, int y) {
    form.MouseUp(button, shift, x, y);
}

void FormMouseMove(TForm& form, TShiftState shift, int x, int y) {
    form.MouseMove(shift, x, y);
}

void FormMouseLeave(TForm& form) {
    form.MouseLeaveForm();
}

// The result has two entries in fixed order, nulls included, so callers must test each one. A
// control that is under the pointer and holds the capture appears twice.
std::vector<TControl*> PointerControls(const TForm& form) {
    return {form.MouseControl(), form.CaptureControl()};
}
