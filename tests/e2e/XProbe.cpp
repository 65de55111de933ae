// SPDX-License-Identifier: MIT
// xprobe: what the end-to-end tests ask of the X server, as another client sees it.
//   xprobe pixel WINDOW X Y [X Y ...]   the colours of window pixels, one RRGGBB line each
//   xprobe created                      prints "ready", then the id of every window made as a
//                                       child of the root, one a line, until killed
//   xprobe storm WINDOW COUNT GAP_US X0 Y0 X1 Y1 XF YF RRGGBB
//                                       moves the pointer COUNT times, GAP_US microseconds
//                                       apart: back and forth between (X0, Y0) and (X1, Y1),
//                                       the last move to (XF, YF); then waits until that pixel
//                                       shows RRGGBB and prints the milliseconds it took after
//                                       the last move
//   xprobe grab WINDOW X Y W H OUT.png  writes that part of the window as a PNG picture
//   xprobe compare WINDOW X Y IN.png    compares the picture with the window's pixels from
//                                       (X, Y) on: prints how many differ and the first that
//                                       does; exit status 1 when any does
// What is checked is what reached the screen, not what the host meant to draw.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// A point outside the window makes XGetImage fail; the default handler would end the program.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The value of a pixel's channel, scaled to 8 bits, from a TrueColor visual's mask.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

bool ParseLong(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 0);
    return *text != '\0' && *end == '\0';
}

class TPixelReader {
public:
    explicit TPixelReader(Display* display) : FDisplay(display) {}

    // Opens the window named by its id; 0, or the exit status after a message.
    int Open(const char* id) {
        char* end = nullptr;
        FWindow = std::strtoul(id, &end, 0);
        if (*id == '\0' || *end != '\0') {
            std::fprintf(stderr, "xprobe: '%s' is not a window id\n", id);
            return 2;
        }
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(FDisplay, FWindow, &attributes)) {
            std::fprintf(stderr, "xprobe: no window %s\n", id);
            return 1;
        }
        FVisual = attributes.visual;
        return 0;
    }
    Window Id() const { return FWindow; }

    // The pixel as RRGGBB, or an empty string where it cannot be read.
    std::string Read(int x, int y) const {
        XImage* image = XGetImage(FDisplay, FWindow, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return {};
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", Channel(pixel, FVisual->red_mask),
                      Channel(pixel, FVisual->green_mask), Channel(pixel, FVisual->blue_mask));
        return text;
    }

    // A rectangle of pixels as 0xRRGGBB, rows top first; empty where it cannot be read.
    std::vector<std::uint32_t> ReadArea(int x, int y, int width, int height) const {
        XImage* image = XGetImage(FDisplay, FWindow, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return {};
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                const unsigned long pixel = XGetPixel(image, i, j);
                pixels.push_back(Channel(pixel, FVisual->red_mask) << 16 |
                                 Channel(pixel, FVisual->green_mask) << 8 |
                                 Channel(pixel, FVisual->blue_mask));
            }
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* FDisplay;
    Window FWindow = 0;
    const Visual* FVisual = nullptr;
};

int Pixel(Display* display, int argc, char** argv) {
    if (argc < 2 || argc % 2 != 1) {
        std::fprintf(stderr, "usage: xprobe pixel WINDOW X Y [X Y ...]\n");
        return 2;
    }
    TPixelReader reader(display);
    if (const int failed = reader.Open(argv[0])) return failed;
    int status = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string colour = reader.Read(std::atoi(argv[i]), std::atoi(argv[i + 1]));
        if (colour.empty()) {
            std::fprintf(stderr, "xprobe: cannot read (%s, %s)\n", argv[i], argv[i + 1]);
            status = 1;
            continue;
        }
        std::printf("%s\n", colour.c_str());
    }
    return status;
}

int Created(Display* display) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != CreateNotify) continue;
        std::printf("0x%lx\n", event.xcreatewindow.window);
        std::fflush(stdout);
    }
}

int Storm(Display* display, int argc, char** argv) {
    long count, gap, x0, y0, x1, y1, xf, yf;
    if (argc != 10 || !ParseLong(argv[1], count) || !ParseLong(argv[2], gap) ||
        !ParseLong(argv[3], x0) || !ParseLong(argv[4], y0) || !ParseLong(argv[5], x1) ||
        !ParseLong(argv[6], y1) || !ParseLong(argv[7], xf) || !ParseLong(argv[8], yf) ||
        count < 1 || gap < 0) {
        std::fprintf(stderr, "usage: xprobe storm WINDOW COUNT GAP_US X0 Y0 X1 Y1 XF YF RRGGBB\n");
        return 2;
    }
    TPixelReader reader(display);
    if (const int failed = reader.Open(argv[0])) return failed;
    using TClock = std::chrono::steady_clock;
    // Back and forth, one leg per 50 moves. The final point is met only by the last move, so
    // that a host lagging behind cannot show its look early.
    const long leg = 50;
    for (long i = 0; i < count; ++i) {
        const long step = i % (2 * leg);
        const long along = step <= leg ? step : 2 * leg - step;
        const bool last = i == count - 1;
        const int x = static_cast<int>(last ? xf : x0 + (x1 - x0) * along / leg);
        const int y = static_cast<int>(last ? yf : y0 + (y1 - y0) * along / leg);
        XWarpPointer(display, None, reader.Id(), 0, 0, 0, 0, x, y);
        XFlush(display);
        if (gap > 0) std::this_thread::sleep_for(std::chrono::microseconds(gap));
    }
    XSync(display, False);
    const TClock::time_point sent = TClock::now();
    const std::string wanted = argv[9];
    while (reader.Read(static_cast<int>(xf), static_cast<int>(yf)) != wanted) {
        if (TClock::now() - sent > std::chrono::seconds(20)) {
            std::fprintf(stderr, "xprobe: (%ld, %ld) never showed %s\n", xf, yf, wanted.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double ms = std::chrono::duration<double, std::milli>(TClock::now() - sent).count();
    std::printf("%.1f\n", ms);
    return 0;
}

// An 8-bit RGB or RGBA PNG as 0xRRGGBB pixels; false when it cannot be read.
bool ReadPng(const char* path, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.clear();
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                         bytes[i + 2]);
    return true;
}

int Grab(Display* display, int argc, char** argv) {
    long x, y, width, height;
    if (argc != 6 || !ParseLong(argv[1], x) || !ParseLong(argv[2], y) ||
        !ParseLong(argv[3], width) || !ParseLong(argv[4], height) || width < 1 || height < 1) {
        std::fprintf(stderr, "usage: xprobe grab WINDOW X Y W H OUT.png\n");
        return 2;
    }
    TPixelReader reader(display);
    if (const int failed = reader.Open(argv[0])) return failed;
    const std::vector<std::uint32_t> pixels =
        reader.ReadArea(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                        static_cast<int>(height));
    if (pixels.empty()) {
        std::fprintf(stderr, "xprobe: cannot read that part of the window\n");
        return 1;
    }
    std::vector<png_byte> bytes;
    for (const std::uint32_t p : pixels)
        bytes.insert(bytes.end(), {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8),
                                   static_cast<png_byte>(p)});
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[5], 0, bytes.data(), 0, nullptr)) {
        std::fprintf(stderr, "xprobe: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}

int Compare(Display* display, int argc, char** argv) {
    long x, y;
    if (argc != 4 || !ParseLong(argv[1], x) || !ParseLong(argv[2], y)) {
        std::fprintf(stderr, "usage: xprobe compare WINDOW X Y IN.png\n");
        return 2;
    }
    int width = 0, height = 0;
    std::vector<std::uint32_t> wanted;
    if (!ReadPng(argv[3], width, height, wanted)) {
        std::fprintf(stderr, "xprobe: cannot read %s\n", argv[3]);
        return 2;
    }
    TPixelReader reader(display);
    if (const int failed = reader.Open(argv[0])) return failed;
    const std::vector<std::uint32_t> seen =
        reader.ReadArea(static_cast<int>(x), static_cast<int>(y), width, height);
    if (seen.size() != wanted.size()) {
        std::fprintf(stderr, "xprobe: cannot read %d x %d pixels from (%ld, %ld)\n", width, height,
                     x, y);
        return 1;
    }
    long differ = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] == wanted[i]) continue;
        if (differ++ == 0)
            std::printf("first difference at (%zu, %zu): %06X on screen, %06X in the picture\n",
                        i % width, i / width, seen[i], wanted[i]);
    }
    std::printf("%ld of %zu pixels differ\n", differ, seen.size());
    return differ == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: xprobe pixel|created|storm|grab|compare ...\n";
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(&IgnoreError);
    int status = 2;
    if (std::strcmp(argv[1], "pixel") == 0)
        status = Pixel(display, argc - 2, argv + 2);
    else if (std::strcmp(argv[1], "created") == 0)
        status = Created(display);
    else if (std::strcmp(argv[1], "storm") == 0)
        status = Storm(display, argc - 2, argv + 2);
    else if (std::strcmp(argv[1], "grab") == 0)
        status = Grab(display, argc - 2, argv + 2);
    else if (std::strcmp(argv[1], "compare") == 0)
        status = Compare(display, argc - 2, argv + 2);
    else
        std::fputs(usage, stderr);
    XCloseDisplay(display);
    return status;
}
