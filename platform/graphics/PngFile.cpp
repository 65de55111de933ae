// SPDX-License-Identifier: MIT
#include "platform/graphics/PngFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/SaveFile.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace {

std::vector<std::uint8_t> EncodePng(const TSurface& surface, const std::string& name) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    for (std::uint32_t p : surface.Pixels()) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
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
    // Room for the worst case, so that the image is compressed once.
    std::vector<std::uint8_t> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = png.size();
    const bool written =
        png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!written) throw EGraphicError(name + ": cannot write PNG: " + message);
    png.resize(size);
    return png;
}

} // namespace

void SavePng(const TSurface& surface, const std::string& path) {
    const std::string name = WritingName(path);
    if (surface.Width() <= 0 || surface.Height() <= 0)
        throw EGraphicError(name + ": cannot write an empty image");
    const std::vector<std::uint8_t> png = EncodePng(surface, name);
    try {
        SaveFile(path, png);
    } catch (const EFileError& e) {
        throw EGraphicError(e.what());
    }
}
