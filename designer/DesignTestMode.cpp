// SPDX-License-Identifier: MIT
#include "designer/DesignTestMode.h"

#include "designer/FormAccess.h"

#include <algorithm>
#include <utility>

namespace {

// Bits other than these three are ignored.
TShiftState ShiftStateOf(unsigned shift) {
    TShiftState s;
    if (shift & dsShift) s.Include(ssShift);
    if (shift & dsCtrl) s.Include(ssCtrl);
    if (shift & dsAlt) s.Include(ssAlt);
    return s;
}

TMouseButton MouseButtonOf(TDesignButton button) {
    switch (button) {
    case TDesignButton::Right:
        return mbRight;
    case TDesignButton::Middle:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

} // namespace

// The sink keeps this object's address, so the object must stay where it is for as long as the
// form may fire events.
TDesignTestMode::TDesignTestMode(TDesignDocument& document, TDesignUndo& undo)
    : FDocument(document), FUndo(undo) {
    FDocument.Form().SetEventSink([this](const std::string& line) { FEventLog.push_back(line); });
}

// Everything is recorded before the form leaves design state, since Leave can only bring back what
// was touched while still unchanged. The log is emptied before the switch too, so a test starts
// without lines from earlier.
void TDesignTestMode::Enter() {
    TDesignForm& form = FDocument.Form();
    // The test may change any property of any component (a control that answers the pointer),
    // none of the form's structure.
    FChange = std::make_unique<TFormChange>(form, FUndo.State());
    FChange->Touch(form);
    for (int i = 0; i < form.ComponentCount(); ++i)
        FChange->Touch(*form.Components(i));
    FDocument.SetTesting(true);
    FEventLog.clear();
    form.SetDesigning(false, true);
}

// Needs an Enter before it, as it reverts the change recorded there. The releases and the
// pointer's leaving come before the revert, so that whatever they alter in the controls is undone
// as well.
void TDesignTestMode::Leave() {
    TDesignForm& form = FDocument.Form();
    // A button still held is let go away from every control, so that no click fires.
    for (const TMouseButton button : FButtons)
        FormMouseUp(form, button, {}, -1, -1);
    FButtons.clear();
    FormMouseLeave(form);
    FDocument.SetTesting(false);
    // The undo history is handed what the revert returns, before the record is let go.
    FUndo.Follow(*FChange->Revert());
    FChange.reset();
    form.SetDesigning(true, true);
    form.Invalidate();
}

// The controls' areas are gathered before and after the event, because a handler may move, resize
// or hide one: both the old place and the new one then need repainting.
void TDesignTestMode::PointerDown(int x, int y, TDesignButton button, unsigned shift) {
    TouchPointerControls();
    FormMouseDown(FDocument.Form(), MouseButtonOf(button), ShiftStateOf(shift), x, y);
    FButtons.push_back(MouseButtonOf(button));
    TouchPointerControls();
}

void TDesignTestMode::PointerMove(int x, int y, unsigned shift) {
    TouchPointerControls();
    FormMouseMove(FDocument.Form(), ShiftStateOf(shift), x, y);
    TouchPointerControls();
}

void TDesignTestMode::PointerUp(int x, int y, TDesignButton button, unsigned shift) {
    TouchPointerControls();
    FormMouseUp(FDocument.Form(), MouseButtonOf(button), ShiftStateOf(shift), x, y);
    // Removes every entry of this button, so one release is enough even after two presses, and
    // Leave does not release it again.
    std::erase(FButtons, MouseButtonOf(button));
    TouchPointerControls();
}

void TDesignTestMode::PointerLeave() {
    TouchPointerControls();
    FormMouseLeave(FDocument.Form());
}

// Hands over the lines and leaves the log empty, so each line is returned once.
std::vector<std::string> TDesignTestMode::TakeEventLog() {
    return std::exchange(FEventLog, {});
}

// Adds the gathered area to the caller's and starts afresh with an empty one.
TRect TDesignTestMode::TakeChanged(const TRect& dirty) {
    return UnionRect(dirty, std::exchange(FTouched, {}));
}

// Grows one enclosing rectangle, clipped to the client area so that it stays within the form's
// pixels.
void TDesignTestMode::Touch(const TRect& rect) {
    FTouched = UnionRect(FTouched, IntersectRect(rect, FDocument.Form().ClientRect()));
}

void TDesignTestMode::TouchPointerControls() {
    for (const TControl* c : PointerControls(FDocument.Form()))
        if (c) Touch(c->VisibleRect());
}
