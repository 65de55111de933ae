// SPDX-License-Identifier: MIT
// The BMP and PNG readers on any bytes. What loads must fit the size limits, save as a BMP that
// loads back to the same pixels, and leave no bitmap or canvas behind.
#include "FuzzInput.h"
#include "platform/components/Object.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodecs.h"

#include <algorithm>
#include <vector>

namespace {

// Whether a pixel came back as a BMP of the format holds it: 16-bit formats keep 5 or 6 bits a
// channel; 24 and 32 bits keep the pixel, alpha included; an indexed pixel whose colour the
// palette lacks (a file's index past its palette) takes a palette colour.
bool Held(std::uint32_t back, std::uint32_t pixel, const TDecodedImage& image) {
    switch (image.Format) {
    case pf16bit:
        return back == (Reduce16(pixel, image.GreenMask16) | 0xFF000000u);
    case pf24bit:
    case pf32bit:
        return back == pixel;
    default: {
        const auto inPalette = [&](std::uint32_t p) {
            const std::vector<COLORREF>& table =
                image.Palette.empty() ? StandardPalette(image.Format) : image.Palette;
            return std::find(table.begin(), table.end(), ColorRefFromPixel(p)) != table.end();
        };
        return back == pixel || (!inPalette(pixel) && inPalette(back));
    }
    }
}

bool SamePixels(const TSurface& back, const TDecodedImage& image) {
    const TSurface& source = image.Surface;
    if (back.Width() != source.Width() || back.Height() != source.Height()) return false;
    for (std::size_t i = 0; i < source.Pixels().size(); ++i)
        if (!Held(back.Pixels()[i], source.Pixels()[i], image)) return false;
    return true;
}

void CheckLoaded(const TBitmap& bitmap, const std::uint8_t* data, std::size_t size) {
    FUZZ_CHECK(bitmap.Width() >= 0 && bitmap.Width() <= MaxSurfaceSide);
    FUZZ_CHECK(bitmap.Height() >= 0 && bitmap.Height() <= MaxSurfaceSide);
    FUZZ_CHECK(static_cast<std::int64_t>(bitmap.Width()) * bitmap.Height() <= MaxSurfacePixels);
    const std::size_t bits = static_cast<std::size_t>(BitsPerPixel(bitmap.PixelFormat()));
    if (bits <= 8) FUZZ_CHECK(bitmap.Palette().size() <= (std::size_t{1} << bits));

    // Unchanged, a BMP saves as the very bytes it was read from.
    const std::vector<std::uint8_t> saved = bitmap.SaveToBytes();
    if (bitmap.Empty()) {
        FUZZ_CHECK(saved.empty());
        return;
    }
    if (IsBmp(data, size)) FUZZ_CHECK(saved == std::vector<std::uint8_t>(data, data + size));
    TBitmap again;
    again.LoadFromBytes(saved, "saved.bmp");
    // A BMP loaded and saved unchanged is its own bytes, so it must load as it did; a PNG is
    // saved through the encoder, at 24 or 32 bits.
    if (IsBmp(data, size)) {
        FUZZ_CHECK(again.Surface() == bitmap.Surface());
    } else {
        TDecodedImage image;
        image.Surface = bitmap.Surface();
        image.Format = bitmap.PixelFormat();
        FUZZ_CHECK(SamePixels(again.Surface(), image));
    }
    FUZZ_CHECK(again.PixelFormat() == bitmap.PixelFormat());
}

// The encoder at the decoded format, whatever the source was.
void CheckEncoded(const TDecodedImage& image) {
    if (image.Surface.Width() == 0 || image.Surface.Height() == 0) return;
    const std::vector<std::uint8_t> encoded =
        EncodeBmp(image.Surface, image.Format, image.Palette, image.GreenMask16);
    const TDecodedImage back = DecodeBmp(encoded.data(), encoded.size(), "encoded.bmp");
    FUZZ_CHECK(back.Format == image.Format);
    FUZZ_CHECK(SamePixels(back.Surface, image));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t objects = TObject::LiveCount(), bitmaps = TBitmap::LiveCount(),
                      contexts = LiveDeviceContextCount();
    {
        TBitmap bitmap;
        try {
            bitmap.LoadFromBytes(data, size, "input");
        } catch (const EInvalidGraphic& e) {
            FUZZ_CHECK(e.FileName() == "input");
            FUZZ_CHECK(e.Position() <= size);
            FUZZ_CHECK(bitmap.Empty());
            return 0;
        }
        CheckLoaded(bitmap, data, size);
        // Drawing on it makes a canvas and a device context that the bitmap must free.
        if (!bitmap.Empty()) bitmap.Canvas()->SetPixel(0, 0, clRed);
        CheckEncoded(IsBmp(data, size) ? DecodeBmp(data, size, "input")
                                       : DecodePng(data, size, "input"));
    }
    FUZZ_CHECK(TObject::LiveCount() == objects);
    FUZZ_CHECK(TBitmap::LiveCount() == bitmaps);
    FUZZ_CHECK(LiveDeviceContextCount() == contexts);
    return 0;
}
