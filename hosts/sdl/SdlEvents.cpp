// SPDX-License-Identifier: MIT
#include "hosts/sdl/SdlEvents.h"

#include <array>

namespace {

// Empties SDL's queue in batches of up to 64 and recognises the closing keys. The latest pointer
// move is held back until something arrives that cannot join it, and a run may span two batches.
bool ContinuesMove(const SDL_MouseMotionEvent& held, const SDL_MouseMotionEvent& next) {
    return held.windowID == next.windowID && held.which == next.which && held.state == next.state;
}

} // namespace

void TakePendingEvents(const std::function<void(const SDL_Event&)>& deliver) {
    SDL_Event held;
    bool holding = false;
    std::array<SDL_Event, 64> batch;
    int count;
    while ((count = SDL_PeepEvents(batch.data(), static_cast<int>(batch.size()), SDL_GETEVENT,
                                   SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            SDL_Event& event = batch[i];
            const bool move = event.type == SDL_MOUSEMOTION;
            if (move && holding && ContinuesMove(held.motion, event.motion)) {
                // The newer event wins, with the held motion added: moves of 3 and 4 to the right
                // arrive as one of 7.
                event.motion.xrel += held.motion.xrel;
                event.motion.yrel += held.motion.yrel;
                held = event;
                continue;
            }
            // The held move goes out first, so a button press is not seen before the motion that
            // led to it.
            if (holding) deliver(held);
            holding = move;
            if (move)
                held = event;
            else
                deliver(event);
        }
    }
    // A run at the very end has no later event to release it.
    if (holding) deliver(held);
}

bool IsCloseKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const Uint16 mod = event.key.keysym.mod;
    if (!(mod & KMOD_CTRL) || (mod & (KMOD_ALT | KMOD_GUI))) return false;
    return event.key.keysym.sym == SDLK_w || event.key.keysym.sym == SDLK_q;
}
