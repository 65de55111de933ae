#pragma once
// What each position of the pointer stands for: the region it names, the click event its release
// fires, and the label of that region (glyph, anchor point, letter of the caption). Role gives the
// row of each TPosisi value from PosL to PosF; PosX stands for nothing.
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

inline HRGN& TKvZarnButton::RegionOf(TPosisi position) {
    return this->*Role(position).Region;
}

// The six regions of a set in the order in which hit tests try them and FreeRegion frees them:
// top, bottom, left, right, centre, then the face, their union.
constexpr TPosisi kRegionSetOrder[] = {PosU, PosD, PosL, PosR, PosC, PosF};
// The five regions alone.
constexpr std::span<const TPosisi, 5> kFiveRegions = std::span(kRegionSetOrder).first<5>();
// The order in which labels are drawn: centre, top, bottom, left, right.
constexpr TPosisi kLabelOrder[] = {PosC, PosU, PosD, PosL, PosR};
