// SPDX-License-Identifier: MIT
#pragma once
// Faces for logical fonts: fontconfig picks an installed face for a family name and style
// (an absent family falls back to the configured sans face), FreeType renders its glyphs.
// Glyphs are rendered monochrome and hinted for it, so text is pixel-exact and repeatable.
// Faces, sizes and glyphs are cached for the life of the process; one thread only.
#include "platform/gdi/Rect.h"
#include "platform/gdi/RowBand.h"
#include "platform/graphics/Font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TFontMetrics {
    int PixelSize = 0; // em size in pixels
    int Ascent = 0;    // cell top to baseline
    int Descent = 0;   // baseline to cell bottom
    int Height = 0;    // Ascent + Descent: the text cell height
    int InternalLeading = 0;
    int UnderlineTop = 0; // rows from the cell top
    int UnderlineThickness = 1;
    int StrikeOutTop = 0;
    int StrikeOutThickness = 1;
};

// One glyph's ink, placed relative to the pen position at the top-left of the text cell.
struct TGlyph {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Advance = 0;
    std::vector<std::uint8_t> Ink; // Width * Height, row by row, 1 where the glyph is drawn
    // The same ink as bands of runs (RowBand.h), relative to the glyph's top-left: rows without
    // ink are left out, and every run lies within the columns [InkLeft, InkRight).
    std::vector<TRowBand> InkBands;
    std::vector<int> InkXs;
    int InkLeft = 0;
    int InkRight = 0;
    // The runs once more, row by row (RowBand.h): the form in which a device context fills a
    // glyph fastest where it lies inside the clip.
    std::vector<TRowRun> InkRuns;
    TRect InkBox;              // the runs' bounds
    std::size_t InkPixels = 0; // in all runs
};

class TFontInstance {
public:
    ~TFontInstance();
    TFontInstance(const TFontInstance&) = delete;
    TFontInstance& operator=(const TFontInstance&) = delete;

    const std::string& Family() const { return FFamily; }
    const std::string& File() const { return FFile; }
    const TFontMetrics& Metrics() const { return FMetrics; }
    TFontStyles Style() const { return FStyle; }

    // Rendered on first use. The glyphs of ASCII codes are found without a call.
    const TGlyph& Glyph(char32_t code) const {
        if (code < FAscii.size() && FAscii[code]) return *FAscii[code];
        return RenderedGlyph(code);
    }
    int TextWidth(std::string_view text) const;

private:
    friend struct TFontEngineAccess;
    TFontInstance() = default;

    // The glyph found in or added to the cache.
    const TGlyph& RenderedGlyph(char32_t code) const;

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    std::string FFamily;
    std::string FFile;
    TFontMetrics FMetrics;
    TFontStyles FStyle;
    // The cached glyphs of the codes below 128, where they have been rendered: captions are
    // mostly ASCII, and their glyphs are found without hashing.
    mutable std::array<const TGlyph*, 128> FAscii{};
};

// The face for a family name, a height (as TFont::Height; 0 asks for the default size) and a
// style. Never fails while any outline font is installed; raises std::runtime_error otherwise.
std::shared_ptr<const TFontInstance> AcquireFont(const std::string& name, int height,
                                                 TFontStyles style);

// NextCode past a byte of 0x80 or above.
char32_t NextCodeBeyondAscii(std::string_view text, std::size_t& i);
// The code point at text[i]; i moves past its bytes. i < text.size(). Text is UTF-8 where the
// bytes form it, otherwise each byte on its own in the Windows-1252 code page, as single-byte
// captions from form files are. ASCII, the common case, is read without a call.
inline char32_t NextCode(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) return NextCodeBeyondAscii(text, i);
    ++i;
    return b;
}
