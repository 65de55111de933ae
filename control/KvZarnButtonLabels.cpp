// Labels: each region shows its glyph or, without one, its letter of the caption.
#include "control/KvZarnButton.h"
#include "control/LabelAnchors.h"
#include "control/RegionRoles.h"

// For an ellipse of 73 by 49, leftX is 73 / 8 + 1 = 10 and rightX 72 - 10 = 62; topY is 7 and
// bottomY 48 - 7 = 41. A diamond of that size gives 14, 58, 8 and 40.
TLabelAnchors LabelAnchors(int W, int H, TButtonShape shape) {
    const int leftX = shape == shEllipse ? W / 8 + 1 : W / 5;
    const int topY = shape == shEllipse ? H / 8 + 1 : H / 5 - 1;
    const int rightX = (W - 1) - leftX;
    const int bottomY = (H - 1) - topY;
    return {{W / 2, H / 2}, {W / 2, topY}, {W / 2, bottomY}, {leftX, H / 2}, {rightX, H / 2}};
}

void TKvZarnButton::DrawPicture() {
    // Letters and glyphs never share a region: WriteCaption skips the positions whose glyph is not
    // empty, and the loop below draws only those.
    WriteCaption();
    const TLabelAnchors anchors = LabelAnchors(Width(), Height(), FButtonShape);
    for (TPosisi position : kLabelOrder) {
        TBitmap* glyph = FGlyphs->*Role(position).Glyph;
        const TPoint& anchor = anchors.*Role(position).Anchor;
        if (!glyph->Empty()) DrawGlyph(glyph, anchor.X, anchor.Y);
    }
}

void TKvZarnButton::DrawGlyph(TBitmap* bitmap, int X, int Y) {
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    TRect dest;
    dest.Left = X - w / 2;
    dest.Top = Y - h / 2;
    dest.Right = dest.Left + w;
    dest.Bottom = dest.Top + h;
    if (FPressed) OffsetRect(dest, 1, 1);
    // The bottom-left pixel sets the transparent colour. DrawPicture passes only bitmaps that are
    // not empty.
    const TColor transparent = bitmap->Canvas()->Pixel(0, h - 1);
    const TRect source = Bounds(0, 0, w, h);
    Canvas()->BrushCopy(dest, bitmap, source, transparent);
}

void TKvZarnButton::WriteCaption() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsClear);
    const int th = canvas->TextHeight("H");
    const TLabelAnchors anchors = LabelAnchors(Width(), Height(), FButtonShape);
    // Five spaces keep indexes 0 to 4 valid even for an empty caption. "AB" puts A in the centre
    // and B on the left; the other regions get no letter.
    const std::string padded = Caption() + "     ";
    for (TPosisi position : kLabelOrder) {
        const TRegionRole& role = Role(position);
        if (!(FGlyphs->*role.Glyph)->Empty()) continue;
        const char ch = padded[role.Character - 1];
        const std::string letter = ch == ' ' ? std::string() : std::string(1, ch);
        const int tw = canvas->TextWidth(letter);
        const int s = FPressed && FPosition == position ? 1 : 0;
        const TPoint& anchor = anchors.*role.Anchor;
        canvas->TextOut(anchor.X - tw / 2 + s, anchor.Y - th / 2 + s, letter);
    }
}
