// SPDX-License-Identifier: MIT
#include "designer/FormAccess.h"

#include "platform/streaming/binding/LoadedForm.h"

#include <limits>

// Serves the designer's questions about the form's tree of controls: coordinates, dotted names,
// containers and pointer input. FormBoundsOf builds on FormOriginOf, and ContainerOf puts
// TakesControls to one ancestor after another. DesignName and FindDesignComponent walk owners, not
// parents, in opposite directions. No state is kept between calls.
int Shifted(int value, std::int64_t by) {
    const std::int64_t moved = value + by;
    if (moved < std::numeric_limits<int>::min() || moved > std::numeric_limits<int>::max())
        throw EInvalidOperation("position " + std::to_string(value) + (by < 0 ? " - " : " + ") +
                                std::to_string(by < 0 ? -by : by) + " lies past the int range");
    return static_cast<int>(moved);
}

std::vector<TControl*> ControlsOf(const TWinControl& parent) {
    // The list is a copy of the pointers, so a caller may reparent controls while walking it
    // without the indexes shifting.
    std::vector<TControl*> controls;
    controls.reserve(static_cast<std::size_t>(parent.ControlCount()));
    for (int i = 0; i < parent.ControlCount(); ++i)
        controls.push_back(parent.Controls(i));
    return controls;
}

void PlaceIn(TControl& control, TWinControl& parent) {
    control.SetParent(&parent);
}

std::string DesignName(const TComponent& component, const TComponent& form) {
    std::string name = component.Name();
    // Owners go in front until the form is met, whose own name is left out. Without an owner the
    // bare name is returned.
    for (const TComponent* owner = component.Owner(); owner && owner != &form;
         owner = owner->Owner())
        name = owner->Name() + "." + name;
    return name;
}

TComponent* FindDesignComponent(const TComponent& form, const std::string& name) {
    const TComponent* owner = &form;
    std::size_t start = 0;
    // Each part before a dot names the next owner to search: in FrameA.Edit1 the dot is at 6, so
    // FrameA is looked up in the form and the rest starts at 7.
    for (std::size_t dot; (dot = name.find('.', start)) != std::string::npos; start = dot + 1) {
        owner = owner->FindComponent(name.substr(start, dot - start));
        if (!owner) return nullptr;
    }
    return owner->FindComponent(name.substr(start));
}

TPoint FormOriginOf(const TWinControl& parent) {
    return parent.ClientOrigin();
}

TRect FormBoundsOf(const TControl& control) {
    TRect r = control.BoundsRect();
    // Without a parent there is nothing to convert from, and the bounds stay as they are.
    if (const TWinControl* parent = control.Parent()) {
        const TPoint origin = FormOriginOf(*parent);
        OffsetRect(r, origin.X, origin.Y);
    }
    return r;
}

bool TakesControls(const TWinControl& parent) {
    if (dynamic_cast<const TForm*>(&parent)) return true;
    if (!TLoadedForm::IsPlaceholder(parent)) return false;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (TLoadedForm::StreamParent(*parent.Controls(i)) == &parent) return true;
    return false;
}

TWinControl& ContainerOf(TControl* control, TForm& form) {
    // Starts at the control itself; null skips the loop and gives the form.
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
