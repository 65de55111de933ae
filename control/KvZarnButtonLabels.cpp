// Labels: each region shows its glyph or, without one, its letter of the caption.
#include "control/KvZarnButton.h"
#include "control/LabelAnchors.h"

TLabelAnchors LabelAnchors(int W, int H, TButtonShape shape) {
    const int leftX = shape == shEllipse ? W / 8 + 1 : W / 5;
    const int topY = shape == shEllipse ? H / 8 + 1 : H / 5 - 1;
    const int rightX = (W - 1) - leftX;
    const int bottomY = (H - 1) - topY;
    return {{W / 2, H / 2}, {W / 2, topY}, {W / 2, bottomY}, {leftX, H / 2}, {rightX, H / 2}};
}

void TKvZarnButton::DrawPicture() {
    WriteCaption();
    const TLabelAnchors p = LabelAnchors(Width(), Height(), FButtonShape);
    const struct {
        TBitmap* Glyph;
        TPoint Anchor;
    } labels[] = {{FGlyphs->PicCenter(), p.Center},
                  {FGlyphs->PicTop(), p.Top},
                  {FGlyphs->PicBottom(), p.Bottom},
                  {FGlyphs->PicLeft(), p.Left},
                  {FGlyphs->PicRight(), p.Right}};
    for (const auto& label : labels)
        if (!label.Glyph->Empty()) DrawGlyph(label.Glyph, label.Anchor.X, label.Anchor.Y);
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
    const TLabelAnchors p = LabelAnchors(Width(), Height(), FButtonShape);
    const std::string padded = Caption() + "     ";
    const struct {
        TBitmap* Glyph;
        TPoint Anchor;
        std::size_t Character; // 1-based, in the padded caption
        TPosisi Position;
    } letters[] = {{FGlyphs->PicCenter(), p.Center, 1, PosC},
                   {FGlyphs->PicTop(), p.Top, 4, PosU},
                   {FGlyphs->PicBottom(), p.Bottom, 5, PosD},
                   {FGlyphs->PicLeft(), p.Left, 2, PosL},
                   {FGlyphs->PicRight(), p.Right, 3, PosR}};
    for (const auto& l : letters) {
        if (!l.Glyph->Empty()) continue;
        const char ch = padded[l.Character - 1];
        const std::string letter = ch == ' ' ? std::string() : std::string(1, ch);
        const int tw = canvas->TextWidth(letter);
        const int s = FPressed && FPosition == l.Position ? 1 : 0;
        canvas->TextOut(l.Anchor.X - tw / 2 + s, l.Anchor.Y - th / 2 + s, letter);
    }
}
