// SPDX-License-Identifier: MIT
#include "platform/graphics/FontEngine.h"

#include "platform/text/Utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

// The FreeType library outlives every face made from it: instances hold a share of it.
struct TLibrary {
    FT_Library Handle = nullptr;
    TLibrary() {
        // A throw here skips the destructor, so FT_Done_FreeType only ever gets an initialised
        // handle.
        if (FT_Init_FreeType(&Handle) != 0) throw std::runtime_error("FreeType: cannot initialise");
    }
    ~TLibrary() { FT_Done_FreeType(Handle); }
    // A copy would release the same handle twice.
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;
};

// What fontconfig chose for a name and a style.
struct TFaceChoice {
    std::string File;
    int Index = 0;
    std::string Family;
    bool Embolden = false; // bold asked for, but the face is not bold
    bool Oblique = false;  // italic asked for, but the face is upright
};

namespace {

constexpr int kDefaultPixelSize = 11;
constexpr int kMaxPixelSize = 1024;

// Scales font units to pixels, rounding to nearest: 1854 units at 11 pixels per em of 2048 give
// 9.96, so 10. Make also passes the cell height in place of unitsPerEm to go from a cell height
// back to an em size.
int RoundScaled(long value, int ppem, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(value) * ppem / unitsPerEm));
}

// A fontconfig configuration of our own, released at exit, rather than the library's global one.
struct TFontConfig {
    // Null when loading fails; the engine is still built, and MatchFace raises the error.
    FcConfig* Handle = FcInitLoadConfigAndFonts();
    TFontConfig() = default;
    ~TFontConfig() {
        if (Handle) FcConfigDestroy(Handle);
    }
    TFontConfig(const TFontConfig&) = delete;
    TFontConfig& operator=(const TFontConfig&) = delete;
};

// Asks fontconfig for the closest installed face and notes which parts of the style must be
// synthesised. The match need not have the family, weight or slant asked for, so these are read
// back from it.
TFaceChoice MatchFace(FcConfig* config, const std::string& name, TFontStyles style) {
    if (!config) throw std::runtime_error("fontconfig: cannot load the configuration");
    const bool bold = style.contains(fsBold);
    const bool italic = style.contains(fsItalic);

    FcPattern* pattern = FcPatternCreate();
    const std::string family = name.empty() ? "sans-serif" : name;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Only a preference in the match, so Make still checks that the face is scalable.
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions must come before FcFontMatch: the configuration's rules first, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) throw std::runtime_error("fontconfig: no font for \"" + family + "\"");

    TFaceChoice choice;
    FcChar8* text = nullptr;
    // The string belongs to the match, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
        choice.File = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
        choice.Family = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(match, FC_INDEX, 0, &choice.Index);
    // These values stand when the match does not state its own, so a bold or italic request is
    // then synthesised.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternDestroy(match);
    if (choice.File.empty())
        throw std::runtime_error("fontconfig: no font file for \"" + family + "\"");
    // Demibold and heavier count as bold enough. Likewise any slant other than roman counts as
    // italic, so a face already slanted is not sheared again.
    choice.Embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    choice.Oblique = italic && slant == FC_SLANT_ROMAN;
    return choice;
}

} // namespace

struct TFontInstance::TImpl {
    std::shared_ptr<TLibrary> Library;
    FT_Face Face = nullptr;
    bool Embolden = false;
    bool Oblique = false;
    // Map nodes never move, so the instance's table of ASCII glyphs points into them.
    mutable std::unordered_map<char32_t, TGlyph> Glyphs;

    // The body runs before the members are destroyed, so the face is closed while Library still
    // holds the library open. Face is null if opening it failed.
    ~TImpl() {
        if (Face) FT_Done_Face(Face);
    }
};

// Builds instances; the only code that sees the private parts of TFontInstance.
struct TFontEngineAccess {
    static std::shared_ptr<const TFontInstance> Make(const std::shared_ptr<TLibrary>& library,
                                                     const TFaceChoice& choice, int height,
                                                     TFontStyles style);
};

namespace {

struct TEngine {
    std::shared_ptr<TLibrary> Library = std::make_shared<TLibrary>();
    TFontConfig Config;
    // Keyed by the lower-cased name and the bold and italic bits, so fontconfig is asked once for
    // each pair.
    std::map<std::pair<std::string, std::uint8_t>, TFaceChoice> Choices;
    // Keyed by file, face index, height and all style bits, so different names that resolve to the
    // same face share an instance.
    std::map<std::tuple<std::string, int, int, std::uint8_t>, std::shared_ptr<const TFontInstance>>
        Instances;
};

// Built on the first call; if the constructor throws, the next call tries again.
TEngine& Engine() {
    static TEngine engine;
    return engine;
}

// The ink's runs, for fills that take bands rather than bytes.
void FindInkRuns(TGlyph& glyph) {
    // Starts at the far right so that std::min can lower it; a glyph without ink gets 0 at the
    // end.
    glyph.InkLeft = glyph.Width;
    for (int row = 0; row < glyph.Height; ++row) {
        const std::uint8_t* bits = glyph.Ink.data() + static_cast<std::size_t>(row) * glyph.Width;
        const auto first = static_cast<std::uint32_t>(glyph.InkXs.size());
        for (int col = 0; col < glyph.Width;) {
            if (!bits[col]) {
                ++col;
                continue;
            }
            int end = col;
            while (end < glyph.Width && bits[end])
                ++end;
            // Each run is stored as its start and its exclusive end: a row 0 1 1 0 1 adds 1, 3, 4,
            // 5.
            glyph.InkXs.push_back(col);
            glyph.InkXs.push_back(end);
            col = end;
        }
        const auto end = static_cast<std::uint32_t>(glyph.InkXs.size());
        // A blank row makes no band, and it also parts the bands around it, since the next row no
        // longer meets the Bottom of the one above.
        if (end == first) continue;
        glyph.InkLeft = std::min(glyph.InkLeft, glyph.InkXs[first]);
        glyph.InkRight = std::max(glyph.InkRight, glyph.InkXs.back());
        // A row like the one above it, as in stems, makes that band one row taller.
        if (!glyph.InkBands.empty()) {
            TRowBand& above = glyph.InkBands.back();
            const auto xs = glyph.InkXs.begin();
            if (above.Bottom == row && above.End - above.First == end - first &&
                std::equal(xs + above.First, xs + above.End, xs + first)) {
                // The band grows and the row's duplicate coordinates are dropped. Three equal rows
                // with ink in columns 1 and 2 end as one band, rows 0 to 3, using the single pair
                // 1, 3.
                above.Bottom = row + 1;
                glyph.InkXs.resize(first);
                continue;
            }
        }
        glyph.InkBands.push_back({row, row + 1, first, end});
    }
    if (glyph.InkBands.empty()) {
        glyph.InkLeft = 0;
        return;
    }
    // Made only once the bands are final, since merging still changes the last band while rows are
    // read.
    glyph.InkPixels = AppendRowRuns(glyph.InkBands, glyph.InkXs.data(), glyph.InkRuns);
    glyph.InkBox = {glyph.InkLeft, glyph.InkBands.front().Top, glyph.InkRight,
                    glyph.InkBands.back().Bottom};
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 names stay intact.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

// Opens the chosen face, sizes it and derives the cell metrics; glyphs wait for RenderedGlyph.
// When a step throws, the half-built instance closes its own face.
std::shared_ptr<const TFontInstance>
TFontEngineAccess::Make(const std::shared_ptr<TLibrary>& library, const TFaceChoice& choice,
                        int height, TFontStyles style) {
    std::shared_ptr<TFontInstance> instance(new TFontInstance);
    instance->FImpl = std::make_unique<TFontInstance::TImpl>();
    TFontInstance::TImpl& impl = *instance->FImpl;
    impl.Library = library;
    impl.Embolden = choice.Embolden;
    impl.Oblique = choice.Oblique;
    if (FT_New_Face(library->Handle, choice.File.c_str(), choice.Index, &impl.Face) != 0) {
        impl.Face = nullptr;
        throw std::runtime_error("FreeType: cannot open " + choice.File);
    }
    FT_Face face = impl.Face;
    if (!FT_IS_SCALABLE(face))
        throw std::runtime_error("FreeType: not an outline font: " + choice.File);

    // The fallback keeps the scaling below from dividing by zero.
    const int unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
    // The cell is measured from the OS/2 ascent and descent when the face has them, each rounded
    // on its own, as the classic platform measures outline fonts; otherwise from the hhea values.
    long ascentUnits = face->ascender;
    // FreeType gives the descender as negative below the baseline; negated, both parts are
    // positive and can be added.
    long descentUnits = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    // With no usable measurements the em is split four to one: 2048 units give 1638 above the
    // baseline and 409 below.
    if (ascentUnits + descentUnits <= 0) {
        ascentUnits = unitsPerEm * 4 / 5;
        descentUnits = unitsPerEm / 5;
    }

    // A negative height is the em size itself: -11 gives 11. A positive one covers the whole cell:
    // 16 with 1854 + 434 units over an em of 2048 gives 14. The limit is tested before negating,
    // so the lowest int is never negated.
    int ppem = kDefaultPixelSize;
    if (height < 0)
        ppem = height < -kMaxPixelSize ? kMaxPixelSize : -height;
    else if (height > 0)
        ppem = RoundScaled(height, unitsPerEm, static_cast<int>(ascentUnits + descentUnits));
    ppem = std::clamp(ppem, 1, kMaxPixelSize);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0)
        throw std::runtime_error("FreeType: cannot size " + choice.File);

    TFontMetrics& m = instance->FMetrics;
    m.PixelSize = ppem;
    // At 11 pixels, 1854 and 434 units of 2048 give an ascent of 10 and a descent of 2: a cell of
    // 12 with an internal leading of 1.
    m.Ascent = std::max(1, RoundScaled(ascentUnits, ppem, unitsPerEm));
    m.Descent = std::max(0, RoundScaled(descentUnits, ppem, unitsPerEm));
    m.Height = m.Ascent + m.Descent;
    m.InternalLeading = m.Height - ppem;
    m.UnderlineThickness = std::max(1, RoundScaled(face->underline_thickness, ppem, unitsPerEm));
    m.UnderlineTop =
        m.Ascent + std::max(1, RoundScaled(-face->underline_position, ppem, unitsPerEm)) - 1;
    // Keeps the whole line inside the cell, or starts it at row 0 when it is thicker than the cell
    // is high.
    m.UnderlineTop = std::clamp(m.UnderlineTop, 0, std::max(0, m.Height - m.UnderlineThickness));
    long strikeUnits = ascentUnits * 3 / 10;
    if (os2 && os2->version != 0xFFFFu && os2->yStrikeoutSize > 0) {
        strikeUnits = os2->yStrikeoutPosition;
        m.StrikeOutThickness = std::max(1, RoundScaled(os2->yStrikeoutSize, ppem, unitsPerEm));
    } else {
        m.StrikeOutThickness = m.UnderlineThickness;
    }
    m.StrikeOutTop = std::clamp(m.Ascent - RoundScaled(strikeUnits, ppem, unitsPerEm), 0,
                                std::max(0, m.Height - m.StrikeOutThickness));

    instance->FFamily = choice.Family;
    instance->FFile = choice.File;
    instance->FStyle = style;
    return instance;
}

// Defined here because unique_ptr needs the complete TImpl to delete it.
TFontInstance::~TFontInstance() = default;

// Glyph comes here for every code outside ASCII and for ASCII codes not yet rendered. A glyph that
// fails to load or render is cached too, without ink, so it is not tried again.
const TGlyph& TFontInstance::RenderedGlyph(char32_t code) const {
    const bool ascii = code < FAscii.size();
    auto found = FImpl->Glyphs.find(code);
    if (found != FImpl->Glyphs.end()) return found->second;

    TGlyph glyph;
    FT_Face face = FImpl->Face;
    // Index 0, the face's missing-glyph shape, stands in for a code the face lacks.
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Hinted for monochrome output, so stems land on whole pixels.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (FImpl->Oblique) {
                // In 16.16 fixed point 0x0366A is about 0.21, so a point 10 pixels above the
                // baseline moves right by about 2.
                const FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
            // A synthetic bold one pixel wider, as drawing the glyph twice side by side would be.
            if (FImpl->Embolden) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        }
        // Advances are in 64ths of a pixel; adding 32 rounds to nearest, so 416 (6.5 pixels) gives
        // 7. The extra pixel makes room for the emboldened stems.
        glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6) + (FImpl->Embolden ? 1 : 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.Left = slot->bitmap_left;
            // bitmap_top counts up from the baseline, Top down from the cell top: with an ascent
            // of 10, a bitmap_top of 8 gives 2.
            glyph.Top = FMetrics.Ascent - slot->bitmap_top;
            glyph.Width = static_cast<int>(bitmap.width);
            glyph.Height = static_cast<int>(bitmap.rows);
            glyph.Ink.assign(static_cast<std::size_t>(glyph.Width) * glyph.Height, 0);
            const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
            for (int y = 0; y < glyph.Height; ++y) {
                const int sourceRow = bitmap.pitch < 0 ? glyph.Height - 1 - y : y;
                const unsigned char* row =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * pitch;
                for (int x = 0; x < glyph.Width; ++x) {
                    // Monochrome rows hold eight pixels a byte, the leftmost in the highest bit: x
                    // = 10 is bit 5 of byte 1.
                    bool ink = false;
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                        ink = (row[x >> 3] >> (7 - (x & 7))) & 1;
                    else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                        ink = row[x] >= 128;
                    glyph.Ink[static_cast<std::size_t>(y) * glyph.Width + x] = ink ? 1 : 0;
                }
            }
        }
    }
    FindInkRuns(glyph);
    const TGlyph& kept = FImpl->Glyphs.emplace(code, std::move(glyph)).first->second;
    // From now on Glyph finds this code without a call.
    if (ascii) FAscii[code] = &kept;
    return kept;
}

// Sums the advances, rendering glyphs not yet cached. NextCode moves i, so the loop has no step of
// its own.
int TFontInstance::TextWidth(std::string_view text) const {
    int width = 0;
    for (std::size_t i = 0; i < text.size();)
        width += Glyph(NextCode(text, i)).Advance;
    return width;
}

std::shared_ptr<const TFontInstance> AcquireFont(const std::string& name, int height,
                                                 TFontStyles style) {
    TEngine& engine = Engine();
    // Underline and strikeout do not affect which face is picked, so bold with underline (bits 5)
    // looks up the same choice as bold alone (bits 1).
    const std::uint8_t faceStyle = style.Bits() & ((1u << fsBold) | (1u << fsItalic));
    auto choiceKey = std::make_pair(Lower(name), faceStyle);
    auto choice = engine.Choices.find(choiceKey);
    if (choice == engine.Choices.end())
        choice =
            engine.Choices.emplace(choiceKey, MatchFace(engine.Config.Handle, name, style)).first;

    // The full style goes in here, since an instance reports it through Style().
    auto key = std::make_tuple(choice->second.File, choice->second.Index, height, style.Bits());
    auto found = engine.Instances.find(key);
    if (found != engine.Instances.end()) return found->second;
    auto instance = TFontEngineAccess::Make(engine.Library, choice->second, height, style);
    engine.Instances.emplace(key, instance);
    return instance;
}

namespace {

// Windows-1252 at 0x80..0x9F; the other bytes map to the same code point.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Needs text[i] to be 0x80 or above, as the table index below subtracts 0x80. It moves i by at
// least one byte, so loops over the text end.
char32_t NextCodeBeyondAscii(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    if (const std::size_t length = DecodeUtf8Char(text, i, code)) {
        i += length;
        return code;
    }
    // Not UTF-8, so this one byte is read as Windows-1252: 0x80 becomes U+20AC, while 0xE9 stays
    // U+00E9.
    ++i;
    return b < 0xA0 ? kCp1252High[b - 0x80] : b;
}
