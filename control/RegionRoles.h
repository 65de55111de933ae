#pragma once
// What each position of the pointer stands for: the region it names, the click event its release
// fires, and the label of that region (glyph, anchor point, letter of the caption). One row per
// TPosisi value from PosL to PosF, in ordinal order; PosX stands for nothing.
#include "control/KvZarnButton.h"
#include "control/LabelAnchors.h"

#include <span>

struct TKvZarnButton::TRegionRole {
    HRGN TKvZarnButton::*Region;
    TNotifyEvent TKvZarnButton::*Click; // none for the face
    TBitmap* TZarnGlyph::*Glyph;        // none for the face
    TPoint TLabelAnchors::*Anchor;      // none for the face
    int Character;                      // of the padded caption, from 1; 0 for the face
};

inline const TKvZarnButton::TRegionRole& TKvZarnButton::Role(TPosisi position) {
    using T = TKvZarnButton;
    using G = TZarnGlyph;
    using A = TLabelAnchors;
    static constexpr TRegionRole kRoles[] = {
        {&T::FLeftRegion, &T::FOnBtnLeftClick, &G::FPicLeft, &A::Left, 2},         // PosL
        {&T::FRightRegion, &T::FOnBtnRightClick, &G::FPicRight, &A::Right, 3},     // PosR
        {&T::FTopRegion, &T::FOnBtnTopClick, &G::FPicTop, &A::Top, 4},             // PosU
        {&T::FBottomRegion, &T::FOnBtnBottomClick, &G::FPicBottom, &A::Bottom, 5}, // PosD
        {&T::FCenterRegion, &T::FOnBtnCenterClick, &G::FPicCenter, &A::Center, 1}, // PosC
        {&T::FFaceRegion, nullptr, nullptr, nullptr, 0},                           // PosF
    };
    return kRoles[position];
}

inline HRGN& TKvZarnButton::RegionOf(TPosisi position) {
    return this->*Role(position).Region;
}

// The six regions of a set in the order in which hit tests try them and FreeRegion frees them:
// top, bottom, left, right, centre, then the face, their union.
inline constexpr TPosisi kRegionSetOrder[] = {PosU, PosD, PosL, PosR, PosC, PosF};
// The five regions alone.
inline constexpr std::span<const TPosisi, 5> kFiveRegions = std::span(kRegionSetOrder).first<5>();
// The order in which labels are drawn: centre, top, bottom, left, right.
inline constexpr TPosisi kLabelOrder[] = {PosC, PosU, PosD, PosL, PosR};
