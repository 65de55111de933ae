#include "designer/FormAccess.h"

#include "platform/streaming/ForeignComponent.h"
#include "platform/streaming/FormStreaming.h"

std::vector<TControl*> ControlsOf(const TWinControl& parent) {
    std::vector<TControl*> controls;
    controls.reserve(static_cast<std::size_t>(parent.ControlCount()));
    for (int i = 0; i < parent.ControlCount(); ++i)
        controls.push_back(parent.Controls(i));
    return controls;
}

void PlaceIn(TControl& control, TWinControl& parent) {
    control.SetParent(&parent);
}

TPoint FormOriginOf(const TWinControl& parent) {
    return parent.ClientOrigin();
}

TRect FormBoundsOf(const TControl& control) {
    TRect r = control.BoundsRect();
    if (const TWinControl* parent = control.Parent()) {
        const TPoint origin = FormOriginOf(*parent);
        OffsetRect(r, origin.X, origin.Y);
    }
    return r;
}

bool TakesControls(const TWinControl& parent) {
    if (dynamic_cast<const TForm*>(&parent)) return true;
    if (!AsForeign(&parent)) return false;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (StreamParent(*parent.Controls(i)) == &parent) return true;
    return false;
}

TWinControl& ContainerOf(TControl* control, TForm& form) {
    for (TControl* c = control; c; c = c->Parent())
        if (auto* parent = dynamic_cast<TWinControl*>(c); parent && TakesControls(*parent))
            return *parent;
    return form;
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

std::vector<TControl*> PointerControls(const TForm& form) {
    return {form.MouseControl(), form.CaptureControl()};
}
