// SPDX-License-Identifier: MIT
#include "hosts/sdl/X11WindowWatch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// Learns in two ways that the watched X window is gone, from a DestroyNotify passing SDL's event
// filter and from an X error on the window's id, and both set the flag that WindowGone reads. This
// state is at file level because Xlib hands its error handler no user pointer.
XErrorHandler previousHandler = nullptr;
Window watched = 0;
bool gone = false;

int OnXError(Display* display, XErrorEvent* error) {
    if (watched && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        gone = true;
        return 0;
    }
    // Errors on other resources keep the treatment they had before; Xlib's default handler ends
    // the process.
    return previousHandler ? previousHandler(display, error) : 0;
}

// Runs as SDL queues each event. A destruction is kept so that a loop waiting for events wakes.
int SDLCALL KeepOnlyDestruction(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message && message->subsystem == SDL_SYSWM_X11 &&
        message->msg.x11.event.type == DestroyNotify &&
        message->msg.x11.event.xdestroywindow.window == watched) {
        gone = true;
        return 1;
    }
    return 0;
}

} // namespace

TX11WindowWatch::TX11WindowWatch() {
    gone = false;
    watched = 0;
    previousHandler = XSetErrorHandler(&OnXError);
}

TX11WindowWatch::~TX11WindowWatch() {
    XSetErrorHandler(previousHandler);
    previousHandler = nullptr;
    watched = 0;
}

void TX11WindowWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.window;
    // Set after watched, which the filter compares with each destroyed window.
    SDL_SetEventFilter(&KeepOnlyDestruction, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool TX11WindowWatch::WindowGone() const {
    return gone;
}
