// SPDX-License-Identifier: MIT
#pragma once
// The button's glyph set: five bitmaps, one per region. It reports every change made through its
// published properties with one notify event whose sender is the set itself. It creates, owns
// and frees nothing: the owning button makes the bitmaps, hands them in and frees them again.
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/components/TypeInfo.h"
#include "platform/graphics/Bitmap.h"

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

    // The owning button's, right after it made the set: the five bitmaps it made, in the order
    // left, right, top, bottom, centre. No notice; the set never frees them.
    void HoldBitmaps(TBitmap* left, TBitmap* right, TBitmap* top, TBitmap* bottom, TBitmap* centre);

private:
    void DoChanges();

    TBitmap* FPicLeft = nullptr;
    TBitmap* FPicRight = nullptr;
    TBitmap* FPicTop = nullptr;
    TBitmap* FPicBottom = nullptr;
    TBitmap* FPicCenter = nullptr;
    TNotifyEvent FOnGlyphChange;
};
