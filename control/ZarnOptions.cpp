/*
 * Publishes the properties of both option objects and carries out their writers. A published
 * property pairs a name with a getter and a setter, so a write through the property table takes
 * the same path as a direct call: change the bitmap or field, then DoChanges, then the bound
 * notify event. The glyph set reports after every write, the colour set only when the stored value
 * changes. No writer replaces a bitmap pointer, so the friend class must fill those fields before
 * a glyph write can copy an image.
 */
#include "control/ZarnOptions.h"

// ---- TZarnGlyph -------------------------------------------------------------------------------

const TClassInfo& TZarnGlyph::StaticClassInfo() {
    // The lambda runs on the first call only, because a function-local static is initialised once,
    // so the class is defined and its properties are published a single time. Later calls return
    // the same reference.
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TZarnGlyph;
        TClassInfo& c = TClassInfo::Define("TZarnGlyph", &TPersistent::StaticClassInfo());
        const TClassInfo* bitmap = &TBitmap::StaticClassInfo();
        c.Publish(Object<T, TBitmap>("PicLeft", bitmap, &T::PicLeft, &T::SetPicL));
        c.Publish(Object<T, TBitmap>("PicRight", bitmap, &T::PicRight, &T::SetPicR));
        c.Publish(Object<T, TBitmap>("PicTop", bitmap, &T::PicTop, &T::SetPicT));
        c.Publish(Object<T, TBitmap>("PicBottom", bitmap, &T::PicBottom, &T::SetPicB));
        c.Publish(Object<T, TBitmap>("PicCenter", bitmap, &T::PicCenter, &T::SetPicC));
        c.Publish(
            Event<T>("OnGlyphChange", "TNotifyEvent", &T::OnGlyphChange, &T::SetOnGlyphChange));
        return c;
    }();
    return info;
}

// A glyph set made outside a button holds no bitmaps; its writers then only report.
void TZarnGlyph::SetPicL(const TBitmap* Value) {
    if (FPicLeft) FPicLeft->Assign(Value);
    DoChanges();
}

void TZarnGlyph::SetPicR(const TBitmap* Value) {
    if (FPicRight) FPicRight->Assign(Value);
    DoChanges();
}

void TZarnGlyph::SetPicT(const TBitmap* Value) {
    if (FPicTop) FPicTop->Assign(Value);
    DoChanges();
}

void TZarnGlyph::SetPicB(const TBitmap* Value) {
    if (FPicBottom) FPicBottom->Assign(Value);
    DoChanges();
}

void TZarnGlyph::SetPicC(const TBitmap* Value) {
    if (FPicCenter) FPicCenter->Assign(Value);
    DoChanges();
}

void TZarnGlyph::DoChanges() {
    // With no handler bound the change stays silent. The sender does not tell which of the five
    // bitmaps was written.
    if (FOnGlyphChange.Assigned()) FOnGlyphChange(this);
}

// ---- TZarnColor -------------------------------------------------------------------------------

const TClassInfo& TZarnColor::StaticClassInfo() {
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
    // The field starts at 0, so writing 0 to a fresh object reports nothing, while 255 is stored
    // and then reported.
    if (Value == FColorHigh) return;
    // Stored before the report, so a handler that reads ColorHigh sees the new value.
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

void TZarnColor::DoChanges() {
    if (FOnColorChange.Assigned()) FOnColorChange(this);
}
