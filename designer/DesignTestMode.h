// SPDX-License-Identifier: MIT
#pragma once
// The form run as in an application, inside the session: pointer input goes to its controls,
// their events are logged as "METHOD SENDER" lines, and whatever the test changed (a control
// answering the pointer) is put back when it ends, without an undo step.
#include "designer/DesignDocument.h"
#include "designer/DesignSession.h"
#include "designer/DesignUndo.h"
#include "designer/FormChange.h"
#include "platform/gdi/Rect.h"

#include <memory>
#include <string>
#include <vector>

// The test mode of one session's form.
class TDesignTestMode {
public:
    // Of the document's form, whose events it logs from now on.
    TDesignTestMode(TDesignDocument& document, TDesignUndo& undo);

    // Runs the form; no drag may be under way.
    void Enter();
    // Puts the form back as it was and designs it again.
    void Leave();
    // Pointer input for the form's controls.
    void PointerDown(int x, int y, TDesignButton button, unsigned shift);
    // The pointer moved to (x, y).
    void PointerMove(int x, int y, unsigned shift);
    // A button let go at (x, y).
    void PointerUp(int x, int y, TDesignButton button, unsigned shift);
    // The pointer left the form.
    void PointerLeave();
    // The events logged since the last call.
    std::vector<std::string> TakeEventLog();
    // The dirty rectangle together with what controls answering the pointer drew outside a
    // paint since the last call.
    TRect TakeChanged(const TRect& dirty);

private:
    void Touch(const TRect& rect);
    void TouchPointerControls();

    TDesignDocument& FDocument;
    TDesignUndo& FUndo;
    std::unique_ptr<TFormChange> FChange; // what the test changes, reverted after it
    std::vector<TMouseButton> FButtons;   // held down
    std::vector<std::string> FEventLog;
    TRect FTouched; // drawn outside a paint
};
