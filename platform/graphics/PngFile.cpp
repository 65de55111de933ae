#include "platform/graphics/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

void SavePng(const TSurface& surface, const std::string& path) {
    if (surface.Width() <= 0 || surface.Height() <= 0)
        throw EGraphicError(path + ": cannot write an empty image");
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    for (std::uint32_t p : surface.Pixels()) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }

    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        throw EGraphicError(path + ": cannot create a temporary file: " + std::strerror(errno));
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        unlink(temp.c_str());
        throw EGraphicError(path + ": cannot write: " + std::strerror(error));
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        unlink(temp.c_str());
        throw EGraphicError(path + ": cannot write PNG: " +
                            (written ? std::string(std::strerror(errno)) : message));
    }
    // mkstemp makes the file private; a picture is for everyone to read.
    chmod(temp.c_str(), 0644);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        throw EGraphicError(path + ": cannot rename into place: " + std::strerror(error));
    }
}
