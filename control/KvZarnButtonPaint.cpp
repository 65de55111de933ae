// Painting the face: every area is drawn with the bevel fill.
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

void TKvZarnButton::DrawFlatRim(HRGN rim) {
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
    if (FButtonShape == shDiamond)
        DrawDiamond();
    else
        DrawEllipse();
    DrawPicture();
}
