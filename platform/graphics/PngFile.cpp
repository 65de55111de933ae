// SPDX-License-Identifier: MIT
#include "platform/graphics/PngFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/SaveFile.h"

#include <cstring>
#include <memory>
#include <png.h>
#include <vector>

namespace {

struct TPngBytes {
    std::unique_ptr<std::uint8_t[]> Bytes;
    std::size_t Size;
};

TPngBytes EncodePng(const TSurface& surface, const std::string& name) {
    const std::vector<std::uint32_t>& pixels = surface.Pixels();
    const auto rgb = std::make_unique_for_overwrite<std::uint8_t[]>(pixels.size() * 3);
    std::uint8_t* out = rgb.get();
    for (std::uint32_t p : pixels) {
        out[0] = static_cast<std::uint8_t>(p >> 16);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p);
        out += 3;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    // No row filters and light compression: forms are flat colours, which compress well without
    // them, and the full effort cost several times the whole paint.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Room for the worst case, so that the image is compressed once; left unset, since zeroing
    // it cost more than the pixels' conversion.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    TPngBytes png{std::make_unique_for_overwrite<std::uint8_t[]>(size), 0};
    const bool written =
        png_image_write_to_memory(&image, png.Bytes.get(), &size, 0, rgb.get(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!written) throw EGraphicError(name + ": cannot write PNG: " + message);
    png.Size = size;
    return png;
}

} // namespace

void SavePng(const TSurface& surface, const std::string& path) {
    const std::string name = WritingName(path);
    if (surface.Width() <= 0 || surface.Height() <= 0)
        throw EGraphicError(name + ": cannot write an empty image");
    const TPngBytes png = EncodePng(surface, name);
    try {
        SaveFile(path, {png.Bytes.get(), png.Size});
    } catch (const EFileError& e) {
        throw EGraphicError(e.what());
    }
}
