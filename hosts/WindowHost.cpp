// SPDX-License-Identifier: MIT
#include "hosts/WindowHost.h"

#include "hosts/HostFormWindowTarget.h"
#include "hosts/sdl/SdlHost.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace {

// Lets a unique_ptr own the texture; it is not called for a null pointer.
struct TTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// An empty result makes FeedPointer drop the event before it touches FButtons.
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

// The buttons as the event left them (SDL's own state runs ahead of a queue taken in one go),
// the keys as they are now.
TShiftState ShiftOf(Uint32 buttons) {
    TShiftState shift;
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover the left and the right key, so any common bit
    // counts.
    const SDL_Keymod keys = SDL_GetModState();
    if (keys & KMOD_SHIFT) shift.Include(ssShift);
    if (keys & KMOD_CTRL) shift.Include(ssCtrl);
    if (keys & KMOD_ALT) shift.Include(ssAlt);
    if (buttons & SDL_BUTTON_LMASK) shift.Include(ssLeft);
    if (buttons & SDL_BUTTON_MMASK) shift.Include(ssMiddle);
    if (buttons & SDL_BUTTON_RMASK) shift.Include(ssRight);
    return shift;
}

// Stands between the SDL host and the target. HandleEvent passes input and size changes on and
// asks for a redraw; DrawFrame then fetches a frame and uploads only the part that changed. The
// texture holds the earlier pixels between frames, and FButtons carries the held buttons from one
// event to the next.
class TFormWindow : public TSdlClient {
public:
    explicit TFormWindow(TFormWindowTarget& target) : FTarget(target) {}

    void HandleEvent(TSdlHost& host, const SDL_Event& event) override {
        // SDL sends this event for size changes made by the program as well as by the user; data1
        // is the width, data2 the height.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            FTarget.Resize(event.window.data1, event.window.data2);
        else if (!FeedPointer(event))
            return;
        host.RequestRedraw();
    }

    std::vector<SDL_Rect> DrawFrame(TSdlHost& host) override {
        const TFormFrame frame = FTarget.Frame();
        TRect drawn = frame.Drawn;
        // Has to come before the test for an empty area: a new texture widens drawn to the whole
        // frame even when the form repainted nothing.
        if (!FitTexture(host.Renderer(), frame, drawn)) return {};
        if (drawn.IsEmpty()) return {};
        const SDL_Rect area{drawn.Left, drawn.Top, drawn.Width(), drawn.Height()};
        // The pitch is that of a full frame row, not of the area, so the upload skips the pixels
        // beside it. In a frame 200 wide, an area starting at (10, 3) begins 3 * 200 + 10 = 610
        // pixels in, with a pitch of 800 bytes.
        const int pitch = frame.Width * static_cast<int>(sizeof(std::uint32_t));
        const std::uint32_t* first =
            frame.Pixels + static_cast<std::size_t>(drawn.Top) * frame.Width + drawn.Left;
        SDL_UpdateTexture(FTexture.get(), &area, first, pitch);
        // Source and destination are the same rectangle: pixels land unscaled at their own client
        // coordinates.
        SDL_RenderCopy(host.Renderer(), FTexture.get(), &area, &area);
        return {area};
    }

private:
    // The form's mouse entry points, all in one place. False for events that are not input.
    bool FeedPointer(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            // A motion event carries the complete button state, so it also corrects FButtons if a
            // press or release went unseen.
            FButtons = event.motion.state;
            FTarget.MouseMove(ShiftOf(FButtons), event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<TMouseButton> button = ButtonOf(event.button.button);
            if (!button) return false;
            const Uint32 mask = SDL_BUTTON(event.button.button);
            // Updated before the shift state is built, so a press includes its own button and a
            // release does not. With left (1) held, pressing right (4) gives 5; releasing left
            // then leaves 4.
            FButtons = event.type == SDL_MOUSEBUTTONDOWN ? FButtons | mask : FButtons & ~mask;
            TShiftState shift = ShiftOf(FButtons);
            // Only presses can carry ssDouble: clicks 2 and 4 do, 1 and 3 do not. The lower bound
            // keeps out a count of 0, which is even too.
            if (event.type == SDL_MOUSEBUTTONUP) {
                FTarget.MouseUp(*button, shift, event.button.x, event.button.y);
            } else {
                // Every second press of a run is a double click, as the window system counts.
                if (event.button.clicks >= 2 && event.button.clicks % 2 == 0)
                    shift.Include(ssDouble);
                FTarget.MouseDown(*button, shift, event.button.x, event.button.y);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // Other window events report false, so they cause no redraw from here.
            if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
            FTarget.MouseLeave();
            return true;
        default:
            return false;
        }
    }

    // A texture of the frame's size; a new one takes the whole frame as drawn. False if none
    // can be had.
    bool FitTexture(SDL_Renderer* renderer, const TFormFrame& frame, TRect& drawn) {
        if (FTexture && FTextureWidth == frame.Width && FTextureHeight == frame.Height) return true;
        // Dropped before the new one is made; after a failure FTexture is null, so the next frame
        // tries again.
        FTexture.reset();
        if (frame.Width <= 0 || frame.Height <= 0) return false;
        FTexture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, frame.Width, frame.Height));
        if (!FTexture) return false;
        // Pixels replace what is there, whatever their alpha byte holds.
        SDL_SetTextureBlendMode(FTexture.get(), SDL_BLENDMODE_NONE);
        FTextureWidth = frame.Width;
        FTextureHeight = frame.Height;
        // A new texture has no defined contents, so a partial upload would leave the rest of it
        // unset.
        drawn = {0, 0, frame.Width, frame.Height};
        return true;
    }

    TFormWindowTarget& FTarget;
    std::unique_ptr<SDL_Texture, TTextureDeleter> FTexture;
    int FTextureWidth = 0;
    int FTextureHeight = 0;
    Uint32 FButtons = 0;
};

} // namespace

void ShowFormWindow(const TFormWindowOptions& options, TFormWindowTarget& target) {
    TSdlHost host(
        {options.Title, options.Width, options.Height, SDL_Point{options.Left, options.Top}});
    // Declared after the host so that it is destroyed first: its texture must go before the
    // renderer it belongs to.
    TFormWindow window(target);
    host.Run(window);
}

void ShowFormInWindow(THostForm& form) {
    // Holds the form's clock until the window closes; its destructor gives the clock back even
    // when an exception ends the run.
    THostFormWindowTarget target(form);
    ShowFormWindow(target.WindowOptions(), target);
}
