// SPDX-License-Identifier: MIT
#include "platform/graphics/ImageCodecs.h"

#include <bit>
#include <cstring>
#include <map>
#include <png.h>

// Recognises PNG data by its signature and decodes it into a surface of 32-bit pixels in two
// passes. CheckChunks first walks the raw bytes, refuses broken structure or an unusable image
// size, and leaves a map from chunk type to offset. libpng then reads the same bytes, and
// DecodePng turns its failures into EInvalidGraphic, using the map to find an offset. The pixels
// go straight into the surface's memory, so the byte order of the machine matters.
static_assert(std::endian::native == std::endian::little,
              "BGRA bytes are read straight into 0xAARRGGBB words");

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    // The top byte needs the cast: promoted to int, a value of 0x80 or more shifted by 24 would
    // reach the sign bit.
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Walks the chunk list so that structural faults get an offset, and the size is checked
// before libpng allocates. Returns the offset of the first chunk of each type.
std::map<std::string, std::size_t> CheckChunks(const std::uint8_t* data, std::size_t size,
                                               const std::string& name) {
    std::map<std::string, std::size_t> first;
    std::size_t p = sizeof kSignature;
    bool header = false;
    while (true) {
        // The subtraction cannot wrap, because the caller has checked the signature and the length
        // test below keeps p within size. The 12 bytes are the length, type and checksum around a
        // chunk's payload.
        if (size - p < 12) throw EInvalidGraphic(name, p, "file ends inside a chunk header");
        const std::uint32_t length = BigEndian32(data + p);
        const std::string type(reinterpret_cast<const char*>(data + p + 4), 4);
        if (length > 0x7FFFFFFFu || length > size - p - 12)
            throw EInvalidGraphic(name, p,
                                  "chunk " + type + " of " + std::to_string(length) +
                                      " bytes runs past the end of the file");
        first.emplace(type, p);
        if (!header) {
            if (type != "IHDR" || length != 13)
                throw EInvalidGraphic(name, p, "the first chunk is not a 13-byte IHDR");
            const std::uint32_t width = BigEndian32(data + p + 8);
            const std::uint32_t height = BigEndian32(data + p + 12);
            if (width == 0 || height == 0)
                throw EInvalidGraphic(name, p + 8,
                                      "image size " + std::to_string(width) + " x " +
                                          std::to_string(height) + " is empty");
            if (const std::string error = SurfaceSizeError(width, height); !error.empty())
                throw EInvalidGraphic(name, p + 8, "image size " + error);
            header = true;
        }
        p += 12 + length;
        // This is the only exit without an exception. Bytes after IEND are not looked at.
        if (type == "IEND") return first;
    }
}

} // namespace

bool IsPng(const std::uint8_t* data, std::size_t size) {
    return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

TDecodedImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (!IsPng(data, size)) throw EInvalidGraphic(name, 0, "not a PNG file (bad signature)");
    const std::map<std::string, std::size_t> chunks = CheckChunks(data, size, name);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // libpng names the chunk at fault ("IDAT: ..."); point at that chunk when it does.
    const auto fail = [&](const char* message) {
        std::string reason = message[0] ? message : "cannot decode";
        std::size_t offset = 0;
        // For "IDAT: ..." the first four characters are the map key; a message of another form
        // leaves the offset at 0.
        if (reason.size() > 5 && reason[4] == ':')
            if (auto found = chunks.find(reason.substr(0, 4)); found != chunks.end())
                offset = found->second;
        png_image_free(&image);
        throw EInvalidGraphic(name, offset, "PNG: " + reason);
    };
    if (!png_image_begin_read_from_memory(&image, data, size)) fail(image.message);

    TDecodedImage result;
    // Must come before the next line, which replaces the file's own format with the one wanted
    // from libpng.
    result.Format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? pf32bit : pf24bit;
    image.format = PNG_FORMAT_BGRA;
    result.Surface.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means rows packed without gaps.
    if (!png_image_finish_read(&image, nullptr, result.Surface.Pixels().data(), 0, nullptr))
        fail(image.message);
    png_image_free(&image);
    return result;
}
