// SPDX-License-Identifier: MIT
#pragma once
// White-box access to TKvZarnButton for the unit's tests: its region fields, pointer state and
// private operations. One definition for every test file of the unit.
#include "control/KvZarnButton.h"

// Opens the button's internals to tests through static functions that take the button as an
// argument and hold no state of their own. The field accessors return references, so a test can
// set up a state as well as read it; the others forward to one member function each.
struct TKvZarnButtonProbe {
    // Assigning through this reference only replaces the handle: the region it named before is not
    // freed.
    static HRGN& FaceRegion(TKvZarnButton& b) { return b.FFaceRegion; }
    static HRGN& TopRegion(TKvZarnButton& b) { return b.FTopRegion; }
    static HRGN& BottomRegion(TKvZarnButton& b) { return b.FBottomRegion; }
    static HRGN& LeftRegion(TKvZarnButton& b) { return b.FLeftRegion; }
    static HRGN& RightRegion(TKvZarnButton& b) { return b.FRightRegion; }
    static HRGN& CenterRegion(TKvZarnButton& b) { return b.FCenterRegion; }
    static HRGN& CurrentRegion(TKvZarnButton& b) { return b.FCurrentRegion; }
    static HRGN& PreviousRegion(TKvZarnButton& b) { return b.FPreviousRegion; }
    static bool& Pressed(TKvZarnButton& b) { return b.FPressed; }
    static TPosisi& Position(TKvZarnButton& b) { return b.FPosition; }

    // Runs this one step alone, without the steps that surround it in a paint.
    static void FreeRegion(TKvZarnButton& b) { b.FreeRegion(); }
    static void DrawButtonFace(TKvZarnButton& b) { b.DrawButtonFace(); }
    static void DrawPicture(TKvZarnButton& b) { b.DrawPicture(); }
    static void WriteCaption(TKvZarnButton& b) { b.WriteCaption(); }
    static void ButtonPress(TKvZarnButton& b) { b.ButtonPress(); }
    static void SelectRegion(TKvZarnButton& b, int x, int y) { b.SelectRegion(x, y); }
    static bool ValidRegion(TKvZarnButton& b, int x, int y) { return b.ValidRegion(x, y); }
    static HRGN CheckPreviousRegion(TKvZarnButton& b) { return b.CheckPreviousRegion(); }
    // Paints without going through the form, which skips a control that has no area.
    static void Paint(TKvZarnButton& b) { b.Paint(); }
};
