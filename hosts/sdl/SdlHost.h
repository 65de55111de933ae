// SPDX-License-Identifier: MIT
#pragma once
// The SDL host: one window drawn through SDL's software renderer (no OpenGL), and the loop that
// serves it. It is shared by every windowed client (a form shown by `show` and `demo`, the
// designer's window); this is the one header of ours that names SDL, for those clients only.
//
// The loop, on the thread that runs it:
//   - waits for events while no frame is due, so an idle window costs no CPU;
//   - takes all pending events before it draws, a run of pointer moves merged into its last
//     move, and hands each to the client;
//   - ends on the window manager's close, Ctrl+W or Ctrl+Q (when the client agrees), SIGINT,
//     SIGTERM, or the window destroyed by another X client;
//   - when a redraw was asked for, lets the client draw its frame and brings on screen only the
//     areas the client says it drew (nothing when it drew nothing); an exposed window is shown
//     again from what was drawn last, without asking the client.
// A resized window keeps its renderer; the client hears of the size through
// SDL_WINDOWEVENT_SIZE_CHANGED, and a redraw is then due. The host keeps SDL's event filter
// for itself (it watches the window's destruction through it).
//
// A client built on Dear ImGui feeds every event to ImGui_ImplSDL2_ProcessEvent, asks for a
// redraw, and in DrawFrame renders with ImGui_ImplSDLRenderer on Renderer() and returns
// WholeWindow().
#include "hosts/sdl/WindowUnavailable.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TSdlWindowOptions {
    std::string Title;
    int Width = 1; // client area, at least 1 x 1
    int Height = 1;
    // The client area's top-left corner on the screen, moved as little as needed to keep the
    // window on the display it falls on. Without one the window is centred.
    std::optional<SDL_Point> Position;
    // Draws into SDL's offscreen driver, shown nowhere and needing no display: for
    // measurements of a client's frames.
    bool Offscreen = false;
};

class TSdlHost;

class TSdlClient {
public:
    virtual ~TSdlClient() = default;
    // Every event the loop takes, in order (see TakePendingEvents for the merged moves). The
    // host acts on its own events (quit, close keys, size, exposure) after the client saw them.
    virtual void HandleEvent(TSdlHost& host, const SDL_Event& event) = 0;
    // Called when a redraw was asked for: draws what changed with host.Renderer() and returns
    // the window areas it drew, none when nothing changed. Asking for a redraw here gives
    // another frame after this one.
    virtual std::vector<SDL_Rect> DrawFrame(TSdlHost& host) = 0;
    // The person asked to close the window (the window manager's close, Ctrl+W, Ctrl+Q): true
    // lets the loop end. A client that must ask first says false and calls host.Quit() once
    // the answer is yes. Signals and a destroyed window end the loop without asking.
    virtual bool CloseRequested(TSdlHost&) { return true; }
};

class TSdlHost {
public:
    // Starts SDL's video for the display the environment names and opens the window with its
    // renderer. Raises EWindowUnavailable, naming the display, when that cannot be done. One
    // host at a time: SDL's video is process-wide.
    explicit TSdlHost(const TSdlWindowOptions& options);
    ~TSdlHost();
    TSdlHost(const TSdlHost&) = delete;
    TSdlHost& operator=(const TSdlHost&) = delete;

    SDL_Window* Window() const;
    SDL_Renderer* Renderer() const;
    // The window's client area in its own coordinates: {0, 0, width, height}.
    SDL_Rect WholeWindow() const;

    void RequestRedraw();
    // Ends the loop after the event or frame being handled.
    void Quit();
    // Runs the loop until it ends; a first frame is drawn at once.
    void Run(TSdlClient& client);
    // The loop ended because another client destroyed the window.
    bool WindowDestroyed() const;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
