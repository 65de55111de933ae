// SPDX-License-Identifier: MIT
#pragma once
// The button's colour set: five colours. It reports every change made through its published
// properties with one notify event whose sender is the set itself.
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Color.h"

class TZarnColor : public TPersistent {
public:
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // ColorHigh, ColorLow, ButtonPressed, ButtonPointed, ButtonFace, OnColorChange; all stored,
    // no defaults.
    static const TClassInfo& StaticClassInfo();

    TColor ColorHigh() const { return FColorHigh; }
    TColor ColorLow() const { return FColorLow; }
    TColor ButtonPressed() const { return FButtonPressed; }
    TColor ButtonPointed() const { return FButtonPointed; }
    TColor ButtonFace() const { return FButtonFace; }
    // Each stores and reports only a value that differs from the stored one.
    void SetColorHigh(TColor Value);
    void SetColorLow(TColor Value);
    void SetColorPressed(TColor Value);
    void SetColorPointed(TColor Value);
    void SetFaceColor(TColor Value);

    const TNotifyEvent& OnColorChange() const { return FOnColorChange; }
    void SetOnColorChange(const TNotifyEvent& Value) { FOnColorChange = Value; }

private:
    void DoChanges();

    TColor FColorHigh = 0;
    TColor FColorLow = 0;
    TColor FButtonPressed = 0;
    TColor FButtonPointed = 0;
    TColor FButtonFace = 0;
    TNotifyEvent FOnColorChange;
};
