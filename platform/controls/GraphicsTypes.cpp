/*
 * Describes fonts and bitmaps to the property system and registers the names of cursor and charset
 * values. Each description is built on first use and then shared by reference. FontClassInfo calls
 * RegisterGraphicsIdents before it defines anything, so the charset names are registered by the
 * time its Charset property can be used.
 */
#include "platform/controls/GraphicsTypes.h"

#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"

const TEnumInfo& FontStyleInfo() {
    // The list gives names without values, so a name's position is all that ties it to a
    // TFontStyle value; a reordering would change what a stored style means.
    static const TEnumInfo info{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return info;
}

const TClassInfo& FontClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        RegisterGraphicsIdents();
        TClassInfo& c = TClassInfo::Define("TFont", nullptr);
        using namespace published;
        // The property works in int while the font uses TFontCharset, so the two lambdas convert
        // each way. The type name passed last is the one the charset identifiers are registered
        // under.
        c.Publish(Integer<TFont>(
            "Charset", [](const TFont& f) { return static_cast<int>(f.Charset()); },
            [](TFont& f, int v) { f.SetCharset(static_cast<TFontCharset>(v)); }, "TFontCharset"));
        c.Publish(published::Color<TFont>("Color", &TFont::Color, &TFont::SetColor));
        c.Publish(Integer<TFont>("Height", &TFont::Height, &TFont::SetHeight));
        c.Publish(String<TFont>("Name", &TFont::Name, &TFont::SetName, "TFontName"));
        // Size is accepted when read but not written, since Height is already stored for the same
        // measure.
        c.Publish(Integer<TFont>("Size", &TFont::Size, &TFont::SetSize)).StoredNever();
        c.Publish(SetOf<TFont>(
            "Style", "TFontStyles", FontStyleInfo(),
            [](const TFont& f) { return static_cast<int>(f.Style().Bits()); },
            [](TFont& f, int v) {
                // The cast keeps the low eight bits: 0x105 becomes 5, which is bits 0 and 2.
                f.SetStyle(TFontStyles::FromBits(static_cast<std::uint8_t>(v)));
            }));
        return c;
    }();
    return info;
}

const TClassInfo& BitmapClassInfo() {
    // No properties are published, so the description carries just the type name.
    static const TClassInfo& info = TClassInfo::Define("TBitmap", nullptr);
    return info;
}

void RegisterGraphicsIdents() {
    // The static guards both tables together: they are registered in one run, and later calls
    // return at once. An exception leaves it unset, so the next call starts over from the first
    // table.
    static const bool done = [] {
        RegisterIntegerIdents(
            {"TCursor", {{crDefault, "crDefault"},     {crNone, "crNone"},
                         {crArrow, "crArrow"},         {crCross, "crCross"},
                         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
                         {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},
                         {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},
                         {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
                         {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},
                         {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
                         {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
                         {crAppStart, "crAppStart"},   {crHelp, "crHelp"},
                         {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"}}});
        // Each pair is the value, then its name, so 204 goes with RUSSIAN_CHARSET. The type name
        // must match the one given to the Charset property in FontClassInfo.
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
        return true;
    }();
    (void)done;
}
