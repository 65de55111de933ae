// SPDX-License-Identifier: MIT
#pragma once
// A logical font: name, size, style and colour. The face behind it is found and rendered by the
// font engine (FontEngine.h) when text is first measured or drawn.
#include "platform/components/MethodEvent.h"
#include "platform/components/Persistent.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle s : styles)
            insert(s);
    }
    static constexpr TFontStyles FromBits(std::uint8_t bits) {
        TFontStyles s;
        s.FBits = bits & 0x0F;
        return s;
    }

    constexpr bool contains(TFontStyle s) const { return (FBits >> s) & 1u; }
    constexpr void insert(TFontStyle s) { FBits = static_cast<std::uint8_t>(FBits | (1u << s)); }
    constexpr void erase(TFontStyle s) { FBits = static_cast<std::uint8_t>(FBits & ~(1u << s)); }
    constexpr bool empty() const { return FBits == 0; }
    constexpr std::uint8_t Bits() const { return FBits; }

    friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

private:
    std::uint8_t FBits = 0;
};

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;

class TFontInstance;
struct TEnumInfo;

// fsBold, fsItalic, fsUnderline, fsStrikeOut: the elements of TFont's published Style.
const TEnumInfo& FontStyleInfo();

class TFont : public TPersistent {
public:
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Charset, Color, Height, Name, Size (never stored: Height says it), Style. Defining it makes
    // the TFontCharset identifiers known (DEFAULT_CHARSET).
    static const TClassInfo& StaticClassInfo();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    // Points; derived from Height: Size = -round(Height * 72 / PixelsPerInch).
    int Size() const;
    void SetSize(int value);
    // Pixels; negative for the character height (the em size), positive for the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    // Keeps Height, so Size follows the new resolution.
    void SetPixelsPerInch(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset value);

    // Copies every attribute; at another resolution the point size is kept rather than Height.
    void Assign(const TPersistent* source) override;
    // The same for a source known to be a font, without finding out its class.
    void Assign(const TFont& font);

    // The rendered face for the current name, height and style; looked up once per change.
    const std::shared_ptr<const TFontInstance>& Instance() const {
        if (!FInstance) [[unlikely]]
            AcquireInstance();
        return FInstance;
    }

    TNotifyEvent OnChange;

private:
    void Changed();
    // Out of line: a text call finds the face looked up already.
    void AcquireInstance() const;

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    int FPixelsPerInch = 96;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    mutable std::shared_ptr<const TFontInstance> FInstance;
};
