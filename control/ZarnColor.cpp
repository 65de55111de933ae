// SPDX-License-Identifier: MIT
#include "control/ZarnColor.h"

// Publishes five colours and a change event through class info, and tells the event's handler
// about changed colours. Each colour setter ignores a value equal to the stored one, otherwise
// stores it and then calls DoChanges, so the handler already reads the new colour through the
// getter.
const TClassInfo& TZarnColor::StaticClassInfo() {
    // The lambda runs once, on the first call; later calls return the same class info without
    // defining or publishing it again.
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TZarnColor;
        TClassInfo& c = TClassInfo::Define("TZarnColor", &TPersistent::StaticClassInfo());
        c.Publish(published::Color<T>("ColorHigh", &T::ColorHigh, &T::SetColorHigh));
        c.Publish(published::Color<T>("ColorLow", &T::ColorLow, &T::SetColorLow));
        c.Publish(published::Color<T>("ButtonPressed", &T::ButtonPressed, &T::SetColorPressed));
        c.Publish(published::Color<T>("ButtonPointed", &T::ButtonPointed, &T::SetColorPointed));
        c.Publish(published::Color<T>("ButtonFace", &T::ButtonFace, &T::SetFaceColor));
        c.Publish(
            Event<T>("OnColorChange", "TNotifyEvent", &T::OnColorChange, &T::SetOnColorChange));
        return c;
    }();
    return info;
}

void TZarnColor::SetColorHigh(TColor Value) {
    if (Value == FColorHigh) return;
    FColorHigh = Value;
    DoChanges();
}

void TZarnColor::SetColorLow(TColor Value) {
    if (Value == FColorLow) return;
    FColorLow = Value;
    DoChanges();
}

void TZarnColor::SetColorPressed(TColor Value) {
    if (Value == FButtonPressed) return;
    FButtonPressed = Value;
    DoChanges();
}

void TZarnColor::SetColorPointed(TColor Value) {
    if (Value == FButtonPointed) return;
    FButtonPointed = Value;
    DoChanges();
}

void TZarnColor::SetFaceColor(TColor Value) {
    if (Value == FButtonFace) return;
    FButtonFace = Value;
    DoChanges();
}

// Without an assigned handler the change is stored silently. Assigning a handler later does not
// replay earlier changes.
void TZarnColor::DoChanges() {
    if (FOnColorChange.Assigned()) FOnColorChange(this);
}
