// SPDX-License-Identifier: MIT
// Painting the face from its geometry: every area is drawn with the bevel fill, then each region
// shows its glyph or, without one, its letter of the caption.
#include "control/KvZarnButton.h"
#include "platform/regions/RegionApi.h"

void TKvZarnButton::BevelFill(HRGN region, TColor first, TColor second, TColor fill) {
    TCanvas* canvas = Canvas();
    // The brush handle is taken after each colour change so that each pass uses its colour.
    canvas->Brush()->SetColor(first);
    OffsetRgn(region, -1, -1);
    FillRgn(canvas->Handle(), region, canvas->Brush()->Handle());
    canvas->Brush()->SetColor(second);
    OffsetRgn(region, 2, 2);
    FillRgn(canvas->Handle(), region, canvas->Brush()->Handle());
    canvas->Brush()->SetColor(fill);
    OffsetRgn(region, -1, -1);
    FillRgn(canvas->Handle(), region, canvas->Brush()->Handle());
}

void TKvZarnButton::DrawFlatRim() {
    const TOwnedRegion rim(FlatRimRegion(Width(), Height(), FButtonShape));
    BevelFill(rim, FColorOptions->ColorLow(), FColorOptions->ColorHigh(),
              FColorOptions->ButtonFace());
}

void TKvZarnButton::DrawButtonFace() {
    BevelFill(FFaceRegion, FColorOptions->ColorHigh(), FColorOptions->ColorLow(),
              FColorOptions->ButtonFace());
}

void TKvZarnButton::Paint() {
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(FColorOptions->ButtonFace());
    FreeRegion();
    // The rim lies under the face; it is painted and released before the face is built.
    if (FButtonStyle == stFlat) DrawFlatRim();
    KeepFace(FaceGeometry(Width(), Height(), FButtonShape, FButtonStyle));
    DrawButtonFace();
    DrawPicture();
}

void TKvZarnButton::DrawPicture() {
    WriteCaption();
    for (TPosisi position : kLabelOrder) {
        TBitmap* glyph = (FGlyphs->*Role(position).Glyph)();
        const TPoint& anchor = FLabelAnchors.*Role(position).Anchor;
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
    const TColor transparent = bitmap->Canvas()->Pixel(0, h - 1);
    const TRect source = Bounds(0, 0, w, h);
    Canvas()->BrushCopy(dest, bitmap, source, transparent);
}

void TKvZarnButton::WriteCaption() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsClear);
    const int th = canvas->TextHeight("H");
    const std::string padded = Caption() + "     ";
    for (TPosisi position : kLabelOrder) {
        const TRegionRole& role = Role(position);
        if (!(FGlyphs->*role.Glyph)()->Empty()) continue;
        const char ch = padded[role.Character - 1];
        const std::string letter = ch == ' ' ? std::string() : std::string(1, ch);
        const int tw = canvas->TextWidth(letter);
        const int s = FPressed && FPosition == position ? 1 : 0;
        const TPoint& anchor = FLabelAnchors.*role.Anchor;
        canvas->TextOut(anchor.X - tw / 2 + s, anchor.Y - th / 2 + s, letter);
    }
}
