#include "platform/graphics/Font.h"

#include "platform/graphics/FontEngine.h"

#include <cstdint>

namespace {

// a * b / c rounded half away from zero, in 64 bits.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

int TFont::Size() const {
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int value) {
    SetHeight(-MulDiv(value, FPixelsPerInch, 72));
}

void TFont::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

void TFont::SetPixelsPerInch(int value) {
    if (value <= 0 || value == FPixelsPerInch) return;
    FPixelsPerInch = value;
    OnChange(this);
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    OnChange(this); // the face stays the same
}

void TFont::SetCharset(TFontCharset value) {
    if (value == FCharset) return;
    FCharset = value;
    OnChange(this);
}

void TFont::Assign(const TPersistent* source) {
    const auto* font = dynamic_cast<const TFont*>(source);
    if (!font) {
        TPersistent::Assign(source);
        return;
    }
    if (font == this) return;
    const int height = font->FPixelsPerInch == FPixelsPerInch
                           ? font->FHeight
                           : -MulDiv(font->Size(), FPixelsPerInch, 72);
    const bool faceChanged = font->FName != FName || height != FHeight || !(font->FStyle == FStyle);
    const bool changed = faceChanged || font->FColor != FColor || font->FCharset != FCharset;
    if (!changed) return;
    FName = font->FName;
    FHeight = height;
    FStyle = font->FStyle;
    FColor = font->FColor;
    FCharset = font->FCharset;
    if (faceChanged) FInstance.reset();
    OnChange(this);
}

std::shared_ptr<const TFontInstance> TFont::Instance() const {
    if (!FInstance) FInstance = AcquireFont(FName, FHeight, FStyle);
    return FInstance;
}

void TFont::Changed() {
    FInstance.reset();
    OnChange(this);
}
