// xpixel WINDOW X Y [X Y ...]: the colours of window pixels as the X server holds them, one
// RRGGBB line per point. The end-to-end test reads the window host's looks through this, so
// what it checks is what reached the screen, not what the host meant to draw.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fprintf(stderr, "usage: xpixel WINDOW X Y [X Y ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xpixel: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(&IgnoreError);
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (*argv[1] == '\0' || *end != '\0') {
        std::fprintf(stderr, "xpixel: '%s' is not a window id\n", argv[1]);
        return 2;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "xpixel: no window %s\n", argv[1]);
        return 1;
    }
    const Visual* visual = attributes.visual;
    int status = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const int x = std::atoi(argv[i]);
        const int y = std::atoi(argv[i + 1]);
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "xpixel: cannot read (%d, %d)\n", x, y);
            status = 1;
            continue;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        std::printf("%02X%02X%02X\n", Channel(pixel, visual->red_mask),
                    Channel(pixel, visual->green_mask), Channel(pixel, visual->blue_mask));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return status;
}
