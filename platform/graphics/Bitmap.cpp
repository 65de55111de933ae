// SPDX-License-Identifier: MIT
#include "platform/graphics/Bitmap.h"

#include "platform/components/TypeInfo.h"
#include "platform/files/FileErrors.h"
#include "platform/files/ReadFile.h"
#include "platform/files/SaveFile.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodecs.h"

#include <algorithm>
#include <istream>
#include <iterator>

namespace {

// Holds a 32-bit picture with the pixel format, palette and green mask it is saved in, and turns
// it into and out of file bytes. Loading decodes into a temporary image and then moves that into
// the bitmap; for a BMP the file's bytes and a hash of the pixels are kept as well. Saving
// compares that hash with the current pixels to choose between the kept bytes and a fresh
// encoding. Changes of size, format or palette drop the kept bytes, and code that replaces the
// surface reattaches the canvas afterwards.
std::size_t gLiveBitmaps = 0;

std::uint64_t HashPixels(const TSurface& surface) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    const auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    // The sides go in first, so a 2 x 3 and a 3 x 2 image with the same pixel sequence feed the
    // hash different bytes.
    mix(static_cast<std::uint32_t>(surface.Width()));
    mix(static_cast<std::uint32_t>(surface.Height()));
    for (std::uint32_t p : surface.Pixels())
        mix(p);
    return h;
}

bool IsIndexed(TPixelFormat format) {
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

} // namespace

TBitmap::TBitmap() {
    ++gLiveBitmaps;
}

TBitmap::~TBitmap() {
    --gLiveBitmaps;
}

std::size_t TBitmap::LiveCount() {
    return gLiveBitmaps;
}

TCanvas* TBitmap::Canvas() {
    // Made on first use. The canvas gets the address of FSurface, which stays the same when the
    // member is assigned a new surface.
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>(&FSurface, TPoint{}, FSurface.BoundsRect());
    return FCanvas.get();
}

void TBitmap::ReattachCanvas() {
    // The canvas was given the old bounds, so this must follow a replacement of FSurface. Without
    // a canvas there is nothing to do.
    if (FCanvas) FCanvas->Attach(&FSurface, TPoint{}, FSurface.BoundsRect());
}

bool TBitmap::Modified() const {
    // Drawing on the canvas does not tell the bitmap, so changes are found by hashing all pixels;
    // the cost grows with the image. Without kept bytes the bitmap counts as modified.
    return FOriginal.empty() || HashPixels(FSurface) != FOriginalHash;
}

void TBitmap::Forget() {
    FOriginal.clear();
    // clear() alone keeps the capacity; this asks for the memory of the file copy back.
    FOriginal.shrink_to_fit();
}

void TBitmap::SetSize(int width, int height) {
    width = width > 0 ? width : 0;
    height = height > 0 ? height : 0;
    // Leaving early here keeps the loaded file bytes when the size does not change.
    if (width == Width() && height == Height()) return;
    // Checked here so that callers get EGraphicError and not the std::length_error of TSurface.
    if (const std::string error = SurfaceSizeError(width, height); !error.empty())
        throw EGraphicError("bitmap size " + error);
    TSurface resized(width, height, 0xFF000000u);
    // Copies the overlap only: going from 10 x 4 to 6 x 8 takes 6 pixels from each of 4 rows.
    for (int y = 0; y < std::min(height, Height()); ++y)
        std::copy(FSurface.Row(y), FSurface.Row(y) + std::min(width, Width()), resized.Row(y));
    FSurface = std::move(resized);
    if (IsIndexed(FPixelFormat) && FPalette.empty()) FPalette = StandardPalette(FPixelFormat);
    Forget();
    ReattachCanvas();
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == FPixelFormat) return;
    FPixelFormat = value;
    Forget();
    if (IsIndexed(value)) {
        // Colours of a smaller palette stay first, so going up a depth loses nothing; the rest
        // is filled from the standard palette.
        const std::size_t size = std::size_t{1} << BitsPerPixel(value);
        std::vector<COLORREF> palette;
        // From 1 bit with black and white to 4 bits, both stay at 0 and 1 and 14 standard colours
        // follow. From 256 colours to 4 bits the old palette is too large and the standard one
        // replaces it.
        if (FPalette.size() <= size) palette = FPalette;
        for (COLORREF c : StandardPalette(value))
            if (palette.size() < size &&
                std::find(palette.begin(), palette.end(), c) == palette.end())
                palette.push_back(c);
        FPalette = std::move(palette);
    } else {
        FPalette.clear();
    }
    Reduce();
}

void TBitmap::SetPalette(const std::vector<COLORREF>& palette) {
    if (!IsIndexed(FPixelFormat))
        throw EGraphicError("a palette needs a 1, 4 or 8-bit pixel format");
    // Both checks precede the first change, so a refused palette leaves the bitmap as it was.
    if (palette.empty() || palette.size() > (std::size_t{1} << BitsPerPixel(FPixelFormat)))
        throw EGraphicError("a palette of " + std::to_string(palette.size()) +
                            " colours does not fit " + std::to_string(BitsPerPixel(FPixelFormat)) +
                            " bits");
    FPalette.clear();
    for (COLORREF c : palette)
        FPalette.push_back(c & 0x00FFFFFF);
    Forget();
    Reduce();
}

// Rewrites the pixels in place to colours the current format can hold, so the surface shows what a
// save would store. 32-bit pixels stay untouched; 24-bit ones only become opaque.
void TBitmap::Reduce() {
    if (IsIndexed(FPixelFormat)) {
        TPaletteMatcher matcher(FPalette);
        for (std::uint32_t& p : FSurface.Pixels())
            p = PixelFromColorRef(FPalette[matcher.Index(ColorRefFromPixel(p))]);
    } else if (FPixelFormat == pf16bit) {
        for (std::uint32_t& p : FSurface.Pixels())
            p = Reduce16(p, FGreenMask16) | 0xFF000000u;
    } else if (FPixelFormat == pf24bit) {
        for (std::uint32_t& p : FSurface.Pixels())
            p |= 0xFF000000u;
    }
}

void TBitmap::LoadFromFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path, MaxInputFileBytes);
    } catch (const EFileError& e) {
        throw EInvalidGraphic(e.Name(), 0, e.Reason());
    }
    LoadFromBytes(bytes, ReadingName(path));
}

void TBitmap::LoadFromStream(std::istream& stream, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    char buffer[65536];
    // The last block usually comes up short, which fails the read yet leaves bytes in gcount(), so
    // both are tested.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + stream.gcount());
        if (bytes.size() > MaxInputFileBytes)
            throw EInvalidGraphic(name, bytes.size(), "stream is too large for an image");
        if (!stream) break;
    }
    LoadFromBytes(bytes, name);
}

void TBitmap::LoadFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    LoadFromBytes(bytes.data(), bytes.size(), name);
}

void TBitmap::LoadFromBytes(const std::uint8_t* data, std::size_t size, const std::string& name) {
    TDecodedImage image;
    // The decoders raise before a member is assigned, which is what keeps the old image after a
    // failed load.
    if (data && IsBmp(data, size))
        image = DecodeBmp(data, size, name);
    else if (data && IsPng(data, size))
        image = DecodePng(data, size, name);
    else
        throw EInvalidGraphic(name, 0, "not a BMP or PNG image");
    FSurface = std::move(image.Surface);
    FPixelFormat = image.Format;
    FPalette = std::move(image.Palette);
    FGreenMask16 = image.GreenMask16;
    // PNG files are not written back: a BMP is what SaveToBytes promises.
    if (IsBmp(data, size)) {
        FOriginal.assign(data, data + size);
        // Hashed from the decoded surface, the same pixels Modified() will look at later.
        FOriginalHash = HashPixels(FSurface);
    } else {
        Forget();
    }
    ReattachCanvas();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
    if (Empty()) return {};
    if (!Modified()) return FOriginal;
    return EncodeBmp(FSurface, FPixelFormat, FPalette, FGreenMask16);
}

void TBitmap::SaveToFile(const std::string& path) const {
    try {
        SaveFile(path, SaveToBytes());
    } catch (const EFileError& e) {
        throw EGraphicError(e.what());
    }
}

void TBitmap::Assign(const TPersistent* source) {
    if (!source) {
        // Only the surface and the kept bytes go; pixel format, palette and green mask stay.
        FSurface = TSurface();
        Forget();
        ReattachCanvas();
        return;
    }
    const auto* bitmap = dynamic_cast<const TBitmap*>(source);
    if (!bitmap) {
        TPersistent::Assign(source);
        return;
    }
    if (bitmap == this) return;
    FSurface = bitmap->FSurface;
    FPixelFormat = bitmap->FPixelFormat;
    FPalette = bitmap->FPalette;
    FGreenMask16 = bitmap->FGreenMask16;
    // An unmodified source passes on its file bytes and hash, so the copy also saves exactly what
    // was loaded.
    if (bitmap->Modified()) {
        Forget();
    } else {
        FOriginal = bitmap->FOriginal;
        FOriginalHash = bitmap->FOriginalHash;
    }
    ReattachCanvas();
}

const TClassInfo& TBitmap::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TBitmap", &TPersistent::StaticClassInfo());
    return info;
}
