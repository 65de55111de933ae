#include "hosts/WindowHost.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

struct TSdlVideo {
    TSdlVideo() {
        // Only the display the environment names; SDL's own order would probe the others (and
        // print their complaints) before it settles on one that shows nothing. SDL_VIDEODRIVER
        // in the environment still wins.
        std::string drivers;
        if (Named("DISPLAY")) drivers = "x11";
        if (Named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw EWindowUnavailable(std::string("cannot start SDL video: ") + SDL_GetError());
        // A driver that puts nothing on a screen would run the window unseen until killed.
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (driver == "offscreen" || driver == "dummy") {
            SDL_Quit();
            throw EWindowUnavailable("no display can be opened (SDL found only its '" + driver +
                                     "' video driver)");
        }
    }
    ~TSdlVideo() { SDL_Quit(); }
    TSdlVideo(const TSdlVideo&) = delete;
    TSdlVideo& operator=(const TSdlVideo&) = delete;
};

struct TWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct TSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

std::optional<TMouseButton> ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return mbLeft;
    case SDL_BUTTON_MIDDLE:
        return mbMiddle;
    case SDL_BUTTON_RIGHT:
        return mbRight;
    default:
        return std::nullopt; // side buttons have no meaning for a form
    }
}

TShiftState ShiftNow() {
    TShiftState shift;
    const SDL_Keymod keys = SDL_GetModState();
    if (keys & KMOD_SHIFT) shift.Include(ssShift);
    if (keys & KMOD_CTRL) shift.Include(ssCtrl);
    if (keys & KMOD_ALT) shift.Include(ssAlt);
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK) shift.Include(ssLeft);
    if (buttons & SDL_BUTTON_MMASK) shift.Include(ssMiddle);
    if (buttons & SDL_BUTTON_RMASK) shift.Include(ssRight);
    return shift;
}

class TWindow {
public:
    explicit TWindow(THostForm& form) : FForm(form) {
        // The window system decides what a double click is (SDL counts the clicks); the form's
        // own timing must never make one of a second press that SDL did not count as one.
        FForm.SetClock([this] { return FTime += TForm::DoubleClickTime + 1; });
        FWindow.reset(SDL_CreateWindow(form.Caption().c_str(), SDL_WINDOWPOS_UNDEFINED,
                                       SDL_WINDOWPOS_UNDEFINED, std::max(1, form.ClientWidth()),
                                       std::max(1, form.ClientHeight()), SDL_WINDOW_SHOWN));
        if (!FWindow)
            throw EWindowUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    }

    ~TWindow() { FForm.SetClock(nullptr); }

    void Run() {
        FForm.Invalidate();
        Present();
        SDL_Event event;
        while (SDL_WaitEvent(&event)) {
            if (event.type == SDL_QUIT) break;
            Handle(event);
            Present();
        }
    }

private:
    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            FForm.MouseMove(ShiftNow(), event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<TMouseButton> button = ButtonOf(event.button.button);
            if (!button) break;
            TShiftState shift = ShiftNow();
            if (event.type == SDL_MOUSEBUTTONUP) {
                FForm.MouseUp(*button, shift, event.button.x, event.button.y);
            } else {
                // Every second press of a run is a double click, as the window system counts.
                if (event.button.clicks >= 2 && event.button.clicks % 2 == 0)
                    shift.Include(ssDouble);
                FForm.MouseDown(*button, shift, event.button.x, event.button.y);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) FForm.MouseLeaveForm();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) FForm.Invalidate();
            break;
        default:
            break;
        }
    }

    // Paints what is due and copies the form's surface to the window.
    void Present() {
        FForm.ProcessPaint();
        SDL_Surface* target = SDL_GetWindowSurface(FWindow.get());
        if (!target) return; // the window is being torn down
        TSurface& surface = FForm.Surface();
        std::unique_ptr<SDL_Surface, TSurfaceDeleter> source(SDL_CreateRGBSurfaceWithFormatFrom(
            surface.Pixels().data(), surface.Width(), surface.Height(), 32,
            surface.Width() * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888));
        if (!source) return;
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source.get(), nullptr, target, nullptr);
        SDL_UpdateWindowSurface(FWindow.get());
    }

    THostForm& FForm;
    std::unique_ptr<SDL_Window, TWindowDeleter> FWindow;
    std::int64_t FTime = 0;
};

} // namespace

bool DisplayNamed() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

void ShowFormInWindow(THostForm& form) {
    if (!DisplayNamed())
        throw EWindowUnavailable("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    TSdlVideo video;
    TWindow window(form);
    window.Run();
}
