// SPDX-License-Identifier: MIT
#include "platform/graphics/Font.h"

#include "platform/components/TypeInfo.h"
#include "platform/graphics/FontEngine.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// a * b / c rounded half away from zero, in 64 bits.
std::int64_t MulDiv(int a, int b, int c) {
    // A zero divisor yields 0 instead of a division fault.
    if (c == 0) return 0;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor is added to the magnitude and the sign is put back afterwards, because
    // integer division truncates toward zero. For -11 * 72 / 96 this is (792 + 48) / 96 = 8,
    // returned as -8.
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return negative ? -magnitude : magnitude;
}

// -(a * b / c), kept within the int range: a size or height of any int converts without
// overflow.
int NegatedMulDiv(int a, int b, int c) {
    // The clamp comes before the cast: negating a result of INT_MIN gives 2147483648, which an int
    // cannot hold.
    return static_cast<int>(std::clamp<std::int64_t>(
        -MulDiv(a, b, c), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// Derived from the height, with the opposite sign: height -11 at 96 pixels per inch is size 8, and
// a positive height reads as a negative size.
int TFont::Size() const {
    return NegatedMulDiv(FHeight, 72, FPixelsPerInch);
}

// Only the height is stored, so rounding can show: at 96 pixels per inch height -10 reads as size
// 8, yet setting size 8 gives height -11.
void TFont::SetSize(int value) {
    SetHeight(NegatedMulDiv(value, FPixelsPerInch, 72));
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
    // Zero and negative values are ignored, since Size divides by this field.
    if (value <= 0 || value == FPixelsPerInch) return;
    FPixelsPerInch = value;
    // The height stays, so Size changes: height -11 is size 8 at 96 but 7 at 120. The font
    // instance is kept because AcquireInstance does not use the resolution.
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
    // The charset is not passed to AcquireFont, so the current instance still fits.
    OnChange(this);
}

void TFont::Assign(const TPersistent* source) {
    // A null source or another type fails the cast and is left to the base class.
    if (const auto* font = dynamic_cast<const TFont*>(source))
        Assign(*font);
    else
        TPersistent::Assign(source);
}

// Copies the look of the font but keeps this font's own resolution, and notifies at most once
// however many fields differ.
void TFont::Assign(const TFont& font) {
    if (&font == this) return;
    // At different resolutions the size is carried over, not the height: -11 at 96 is size 8,
    // which becomes -13 at 120.
    const int height = font.FPixelsPerInch == FPixelsPerInch
                           ? font.FHeight
                           : NegatedMulDiv(font.Size(), FPixelsPerInch, 72);
    // Covers just the three values AcquireFont receives; a change of colour or charset alone keeps
    // the instance.
    const bool faceChanged = font.FName != FName || height != FHeight || !(font.FStyle == FStyle);
    const bool changed = faceChanged || font.FColor != FColor || font.FCharset != FCharset;
    if (!changed) return;
    FName = font.FName;
    FHeight = height;
    FStyle = font.FStyle;
    FColor = font.FColor;
    FCharset = font.FCharset;
    // Dropped before the notification, so a listener that measures text does not get the old face.
    if (faceChanged) FInstance.reset();
    OnChange(this);
}

// Fills the cached instance from the current name, height and style, so each change to one of
// these must reset it.
void TFont::AcquireInstance() const {
    FInstance = AcquireFont(FName, FHeight, FStyle);
}

// For setters that alter the face; those that do not call OnChange directly and spare the cached
// instance.
void TFont::Changed() {
    FInstance.reset();
    OnChange(this);
}

const TEnumInfo& FontStyleInfo() {
    static const TEnumInfo info{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return info;
}

const TClassInfo& TFont::StaticClassInfo() {
    // The lambda ties the registrations to the initialisation of the static, so they run once, on
    // the first call.
    static const TClassInfo& info = []() -> const TClassInfo& {
        RegisterIntegerIdents({"TFontCharset",
                               {{ANSI_CHARSET, "ANSI_CHARSET"},
                                {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
                                {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
                                {77, "MAC_CHARSET"},
                                {128, "SHIFTJIS_CHARSET"},
                                {129, "HANGEUL_CHARSET"},
                                {130, "JOHAB_CHARSET"},
                                {134, "GB2312_CHARSET"},
                                {136, "CHINESEBIG5_CHARSET"},
                                {161, "GREEK_CHARSET"},
                                {162, "TURKISH_CHARSET"},
                                {163, "VIETNAMESE_CHARSET"},
                                {177, "HEBREW_CHARSET"},
                                {178, "ARABIC_CHARSET"},
                                {186, "BALTIC_CHARSET"},
                                {204, "RUSSIAN_CHARSET"},
                                {222, "THAI_CHARSET"},
                                {238, "EASTEUROPE_CHARSET"},
                                {OEM_CHARSET, "OEM_CHARSET"}}});
        TClassInfo& c = TClassInfo::Define("TFont", &TPersistent::StaticClassInfo());
        using namespace published;
        // Lambdas are used because the property works on int while the font stores TFontCharset.
        c.Publish(Integer<TFont>(
            "Charset", [](const TFont& f) { return static_cast<int>(f.Charset()); },
            [](TFont& f, int v) { f.SetCharset(static_cast<TFontCharset>(v)); }, "TFontCharset"));
        // Qualified because inside a TFont member the plain name Color finds the method
        // TFont::Color first.
        c.Publish(published::Color<TFont>("Color", &TFont::Color, &TFont::SetColor));
        c.Publish(Integer<TFont>("Height", &TFont::Height, &TFont::SetHeight));
        c.Publish(String<TFont>("Name", &TFont::Name, &TFont::SetName, "TFontName"));
        // Size is computed from Height, which is published itself, so it is marked as never
        // stored.
        c.Publish(Integer<TFont>("Size", &TFont::Size, &TFont::SetSize)).StoredNever();
        c.Publish(SetOf<TFont>(
            "Style", "TFontStyles", FontStyleInfo(),
            [](const TFont& f) { return static_cast<int>(f.Style().Bits()); },
            [](TFont& f, int v) {
                // Only the low eight bits of the integer reach the style set.
                f.SetStyle(TFontStyles::FromBits(static_cast<std::uint8_t>(v)));
            }));
        return c;
    }();
    return info;
}
