// SPDX-License-Identifier: MIT
#include "control/ZarnGlyph.h"

// Publishes five bitmaps and a change event through class info, and passes assigned images on to
// bitmaps held by pointer. HoldBitmaps supplies those pointers; each setter then copies into its
// bitmap and calls DoChanges, so the pointer a getter returns stays the same while the image
// behind it changes.
const TClassInfo& TZarnGlyph::StaticClassInfo() {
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
    // Assign copies into the held bitmap instead of replacing the pointer, which keeps the set
    // from taking over Value. The notice follows even when nothing was copied.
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
    if (FOnGlyphChange.Assigned()) FOnGlyphChange(this);
}

// Overwrites the pointers without freeing what they pointed to, so releasing earlier bitmaps stays
// with their owner.
void TZarnGlyph::HoldBitmaps(TBitmap* left, TBitmap* right, TBitmap* top, TBitmap* bottom,
                             TBitmap* centre) {
    FPicLeft = left;
    FPicRight = right;
    FPicTop = top;
    FPicBottom = bottom;
    FPicCenter = centre;
}
