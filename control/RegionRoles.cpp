/*
 * Ties each position to its region, event and label in one constant table, so that painting, hit
 * tests and clicks agree.
 */
#include "control/RegionRoles.h"

const TKvZarnButton::TRegionRole& TKvZarnButton::Role(TPosisi position) {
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
    // The value is the row index, so rows must follow TPosisi order; PosX is 6, past the last row,
    // and must not be passed.
    return kRoles[position];
}
