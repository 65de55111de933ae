#pragma once
// The button's two option objects: the glyph set (five bitmaps, one per region) and the colour
// set (five colours). Both report every change made through their published properties with one
// notify event whose sender is the option object itself. Neither creates, owns or frees anything:
// the owning button creates the bitmaps, fills the fields and frees it all again.
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

class TKvZarnButton;

class TZarnGlyph : public TPersistent {
public:
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // PicLeft, PicRight, PicTop, PicBottom, PicCenter, OnGlyphChange; all stored, no defaults.
    static const TClassInfo& StaticClassInfo();

    TBitmap* PicLeft() const { return FPicLeft; }
    TBitmap* PicRight() const { return FPicRight; }
    TBitmap* PicTop() const { return FPicTop; }
    TBitmap* PicBottom() const { return FPicBottom; }
    TBitmap* PicCenter() const { return FPicCenter; }
    // Each copies the image into the bitmap already held and reports, whatever Value holds.
    void SetPicL(const TBitmap* Value);
    void SetPicR(const TBitmap* Value);
    void SetPicT(const TBitmap* Value);
    void SetPicB(const TBitmap* Value);
    void SetPicC(const TBitmap* Value);

    const TNotifyEvent& OnGlyphChange() const { return FOnGlyphChange; }
    void SetOnGlyphChange(const TNotifyEvent& Value) { FOnGlyphChange = Value; }

private:
    friend class TKvZarnButton;

    void DoChanges();

    TBitmap* FPicLeft = nullptr;
    TBitmap* FPicRight = nullptr;
    TBitmap* FPicTop = nullptr;
    TBitmap* FPicBottom = nullptr;
    TBitmap* FPicCenter = nullptr;
    TNotifyEvent FOnGlyphChange;
};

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
    friend class TKvZarnButton;

    void DoChanges();

    TColor FColorHigh = 0;
    TColor FColorLow = 0;
    TColor FButtonPressed = 0;
    TColor FButtonPointed = 0;
    TColor FButtonFace = 0;
    TNotifyEvent FOnColorChange;
};
