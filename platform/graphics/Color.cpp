// SPDX-License-Identifier: MIT
#include "platform/graphics/Color.h"

#include <array>
#include <strings.h>

namespace {

// Packs red into the low byte, the layout of the plain colour constants: Rgb(0, 0, 128) is
// 0x800000, the value of clNavy.
constexpr COLORREF Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

// The position in the table is the system colour index, so the rows must stay in the order of the
// COLOR_ constants. Leaving a row out would shift the later colours and fill the end with 0, which
// is black.
constexpr std::array<COLORREF, SYS_COLOR_COUNT> kClassicScheme = {
    Rgb(192, 192, 192), // scroll bar
    Rgb(0, 128, 128),   // desktop
    Rgb(0, 0, 128),     // active caption
    Rgb(128, 128, 128), // inactive caption
    Rgb(192, 192, 192), // menu
    Rgb(255, 255, 255), // window
    Rgb(0, 0, 0),       // window frame
    Rgb(0, 0, 0),       // menu text
    Rgb(0, 0, 0),       // window text
    Rgb(255, 255, 255), // caption text
    Rgb(192, 192, 192), // active border
    Rgb(192, 192, 192), // inactive border
    Rgb(128, 128, 128), // application workspace
    Rgb(0, 0, 128),     // highlight
    Rgb(255, 255, 255), // highlight text
    Rgb(192, 192, 192), // button face
    Rgb(128, 128, 128), // button shadow
    Rgb(128, 128, 128), // grey text
    Rgb(0, 0, 0),       // button text
    Rgb(192, 192, 192), // inactive caption text
    Rgb(255, 255, 255), // button highlight
    Rgb(0, 0, 0),       // 3D dark shadow
    Rgb(192, 192, 192), // 3D light
    Rgb(0, 0, 0),       // tooltip text
    Rgb(255, 255, 225), // tooltip background
};

// Pairs an unresolved colour value with its name; one table serves both directions of the lookup.
struct TColorIdent {
    TColor Value;
    const char* Name;
};

// Order matters for ColorToIdent: the first name of a value wins.
constexpr TColorIdent kIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

} // namespace

COLORREF GetSysColor(int index) {
    // Checked before the cast, since a negative index would turn into a huge unsigned one.
    if (index < 0 || index >= SYS_COLOR_COUNT) return 0;
    return kClassicScheme[static_cast<std::size_t>(index)];
}

// The top bit marks a system colour, whose index is the low byte: clBtnFace, 0x8000000F, gives
// index 15 and so 0xC0C0C0. The reserved values have no case of their own: clNone, 0x1FFFFFFF,
// comes out as white and clDefault, 0x20000000, as black.
COLORREF ColorToRGB(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if (value & 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFF));
    return value & 0x00FFFFFFu;
}

// Compares stored values, not the RGB they resolve to, so clBtnFace and clSilver keep separate
// names although both draw as 0xC0C0C0. clLtGray shares its value with clSilver and is reported
// under that name. When nothing matches, ident is left as it was and a caller must check the
// result.
bool ColorToIdent(TColor color, std::string& ident) {
    for (const TColorIdent& entry : kIdents)
        if (entry.Value == color) {
            ident = entry.Name;
            return true;
        }
    return false;
}

// Only names in the table are known: "clbtnface" is found, but the aliases clLtGray and clDkGray
// are not. On failure color is left unchanged.
bool IdentToColor(const std::string& ident, TColor& color) {
    for (const TColorIdent& entry : kIdents)
        if (strcasecmp(entry.Name, ident.c_str()) == 0) {
            color = entry.Value;
            return true;
        }
    return false;
}

// Built from the same table, so each name offered here is one that IdentToColor accepts.
std::vector<std::string> ColorIdentNames() {
    std::vector<std::string> names;
    for (const TColorIdent& entry : kIdents)
        names.push_back(entry.Name);
    return names;
}
