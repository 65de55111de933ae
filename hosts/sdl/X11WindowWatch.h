// SPDX-License-Identifier: MIT
#pragma once
// Notices when another X client destroys the host's window (xdotool windowclose, a session
// manager), so that the host can end quietly instead of dying of the X errors that follow.
// Xlib has one error handler per process: one watch at a time.
#include <SDL.h>

class TX11WindowWatch {
public:
    // Installs the X error handler. Made before SDL starts its video, so that SDL's own
    // handler passes on to this one the errors it does not take.
    TX11WindowWatch();
    ~TX11WindowWatch();
    TX11WindowWatch(const TX11WindowWatch&) = delete;
    TX11WindowWatch& operator=(const TX11WindowWatch&) = delete;

    // Watches the window, when it is an X window: its destruction arrives as an
    // SDL_SYSWMEVENT, and the errors of requests on it are taken as a sign that it is gone.
    // SDL's other system events are dropped before they reach the queue.
    void Watch(SDL_Window* window);
    bool WindowGone() const;
};
