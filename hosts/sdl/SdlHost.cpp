// SPDX-License-Identifier: MIT
#include "hosts/sdl/SdlHost.h"

#include "hosts/sdl/SdlEvents.h"
#include "hosts/sdl/X11WindowWatch.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* Env(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

// Read as SDL starts; the environment still wins over each of them.
void SetStartupHints(bool offscreen) {
    // Only the display the environment names: SDL's own order would probe the others (and
    // print their complaints) before it settles on one that shows nothing.
    std::string drivers;
    if (Env("DISPLAY")) drivers = "x11";
    if (Env("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (offscreen) drivers = "offscreen";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A form gives no reason to keep the screen awake, and the request would go through D-Bus.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Not a game: the desktop's compositor stays in charge of the window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window manager's close comes as a window event, which the client may refuse; SDL's
    // own quit then stays for signals.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

std::string StartFailure(const std::string& reason) {
    if (const char* driver = Env("SDL_VIDEODRIVER"))
        return "cannot start SDL's video driver '" + std::string(driver) + "': " + reason;
    std::string displays;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* name = Env(variable))
            displays +=
                (displays.empty() ? "'" : " nor '") + std::string(name) + "' (" + variable + ")";
    return "cannot open the display " + displays + " (SDL: " + reason + ")";
}

class TSdlVideo {
public:
    explicit TSdlVideo(bool offscreen) {
        if (!offscreen) RequireNamedDisplay();
        SetStartupHints(offscreen);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw EWindowUnavailable(StartFailure(SDL_GetError()));
        // A driver that puts nothing on a screen would run the window unseen until killed.
        const std::string driver = SDL_GetCurrentVideoDriver();
        if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
            SDL_Quit();
            throw EWindowUnavailable("no display can be opened (SDL found only its '" + driver +
                                     "' video driver)");
        }
        // On X the window's pixels go to the screen as they are (offscreen, they stay in
        // memory). Left to itself SDL emulates them with an accelerated renderer, remaking the
        // window as an OpenGL one; without a GPU that is a software OpenGL driver with a thread
        // per core and a hundred megabytes. SDL's Wayland driver has no other way to show them.
        if (driver == "x11" || driver == "offscreen")
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~TSdlVideo() { SDL_Quit(); }
    TSdlVideo(const TSdlVideo&) = delete;
    TSdlVideo& operator=(const TSdlVideo&) = delete;
};

// The usable area of the display that holds the point, or of the first display.
SDL_Rect UsableAreaAt(const SDL_Point& point) {
    int index = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) {
            index = i;
            break;
        }
    }
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(index, &area) != 0) SDL_GetDisplayBounds(index, &area);
    return area;
}

// Moved as little as needed to lie on the display; a window larger than it starts at its
// top-left corner.
SDL_Point PlaceOnDisplay(const SDL_Point& wanted, int width, int height) {
    const SDL_Rect area = UsableAreaAt(wanted);
    if (area.w <= 0 || area.h <= 0) return wanted;
    return {std::max(area.x, std::min(wanted.x, area.x + area.w - width)),
            std::max(area.y, std::min(wanted.y, area.y + area.h - height))};
}

SDL_Rect WindowArea(SDL_Window* window) {
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetWindowSize(window, &whole.w, &whole.h);
    return whole;
}

// Brings the parts of the window's surface on screen that lie inside the window.
void ShowAreas(SDL_Window* window, SDL_Renderer* renderer, std::vector<SDL_Rect> rects) {
    const SDL_Rect whole = WindowArea(window);
    std::erase_if(rects,
                  [&whole](SDL_Rect& rect) { return !SDL_IntersectRect(&rect, &whole, &rect); });
    if (rects.empty()) return;
    // The software renderer draws straight into the window's surface: once its queued
    // commands are done, the parts drawn can be sent on their own.
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

struct TWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct TRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

} // namespace

// Members in start-up order: the error handler before SDL, SDL before its window.
struct TSdlHost::TState {
    explicit TState(bool offscreen) : Video(offscreen) {}

    TX11WindowWatch Watch;
    TSdlVideo Video;
    std::unique_ptr<SDL_Window, TWindowDeleter> Window;
    std::unique_ptr<SDL_Renderer, TRendererDeleter> Renderer;
    bool Redraw = false;
    bool ShowAgain = false;
    bool Quit = false;
};

TSdlHost::TSdlHost(const TSdlWindowOptions& options)
    : FState(std::make_unique<TState>(options.Offscreen)) {
    const int width = std::max(1, options.Width);
    const int height = std::max(1, options.Height);
    SDL_Point at{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                 static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (options.Position) at = PlaceOnDisplay(*options.Position, width, height);
    FState->Window.reset(
        SDL_CreateWindow(options.Title.c_str(), at.x, at.y, width, height, SDL_WINDOW_RESIZABLE));
    if (!FState->Window)
        throw EWindowUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    FState->Watch.Watch(Window());
    FState->Renderer.reset(SDL_CreateRenderer(Window(), -1, SDL_RENDERER_SOFTWARE));
    if (!FState->Renderer)
        throw EWindowUnavailable(std::string("cannot draw in the window: ") + SDL_GetError());
}

TSdlHost::~TSdlHost() = default;

SDL_Window* TSdlHost::Window() const {
    return FState->Window.get();
}

SDL_Renderer* TSdlHost::Renderer() const {
    return FState->Renderer.get();
}

SDL_Rect TSdlHost::WholeWindow() const {
    return WindowArea(Window());
}

void TSdlHost::RequestRedraw() {
    FState->Redraw = true;
}

void TSdlHost::Quit() {
    FState->Quit = true;
}

bool TSdlHost::WindowDestroyed() const {
    return FState->Watch.WindowGone();
}

void TSdlHost::Run(TSdlClient& client) {
    TState& state = *FState;
    state.Quit = false;
    state.Redraw = true;
    const auto dispatch = [&](const SDL_Event& event) {
        // System events are the watch's alone: they exist only because it asked for them.
        if (event.type != SDL_SYSWMEVENT) client.HandleEvent(*this, event);
        switch (event.type) {
        case SDL_QUIT:
            state.Quit = true;
            break;
        case SDL_KEYDOWN:
            if (IsCloseKey(event) && client.CloseRequested(*this)) state.Quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE && client.CloseRequested(*this))
                state.Quit = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) state.Redraw = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) state.ShowAgain = true;
            break;
        default:
            break;
        }
    };
    while (!state.Quit && !WindowDestroyed()) {
        // Waiting pumps the system's events into SDL's queue; so does a pump when a frame is
        // due. Each pump costs a few system calls, so it is done once a frame.
        if (state.Redraw || state.ShowAgain)
            SDL_PumpEvents();
        else if (!SDL_WaitEvent(nullptr))
            break;
        TakePendingEvents(dispatch);
        if (state.Quit || WindowDestroyed()) break;
        std::vector<SDL_Rect> drawn;
        if (state.Redraw) {
            state.Redraw = false;
            drawn = client.DrawFrame(*this);
        }
        if (state.ShowAgain) {
            state.ShowAgain = false;
            drawn.assign(1, WholeWindow());
        }
        ShowAreas(Window(), Renderer(), std::move(drawn));
    }
}
