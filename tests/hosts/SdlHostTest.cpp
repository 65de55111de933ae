// SPDX-License-Identifier: MIT
// The SDL host's loop on SDL's offscreen driver: who decides about closing. The person's close
// (Ctrl+W, Ctrl+Q, the window manager's close) is the client's to refuse; a signal's quit is not.
#include "hosts/sdl/SdlHost.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

SDL_Event CloseKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = KMOD_LCTRL;
    return event;
}

SDL_Event WindowClose(TSdlHost& host) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(host.Window());
    return event;
}

// Sends its first event with the first frame; refuses closing as often as told, sending the
// next event each time, and ends the loop itself on a user event.
class TAskingClient : public TSdlClient {
public:
    TAskingClient(std::vector<SDL_Event> events, int refusals)
        : FEvents(std::move(events)), FRefusals(refusals) {}

    void HandleEvent(TSdlHost& host, const SDL_Event& event) override {
        if (event.type == SDL_USEREVENT) host.Quit();
    }
    std::vector<SDL_Rect> DrawFrame(TSdlHost&) override {
        if (Frames++ == 0) SendNext();
        return {};
    }
    bool CloseRequested(TSdlHost&) override {
        ++Asked;
        if (Asked > FRefusals) return true;
        SendNext();
        return false;
    }

    int Frames = 0;
    int Asked = 0;

private:
    void SendNext() {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        if (FNext < FEvents.size()) event = FEvents[FNext++];
        SDL_PushEvent(&event);
    }

    std::vector<SDL_Event> FEvents;
    int FRefusals;
    std::size_t FNext = 0;
};

TEST(SdlHost, ThePersonsCloseIsTheClientsToRefuse) {
    TSdlHost host({"close", 40, 30, std::nullopt, true});
    struct TCase {
        const char* What;
        std::vector<SDL_Event> Events;
        int Refusals;
        int Asked;
    };
    const TCase cases[] = {
        {"Ctrl+W allowed", {CloseKey(SDLK_w)}, 0, 1},
        {"Ctrl+Q allowed", {CloseKey(SDLK_q)}, 0, 1},
        {"the window manager's close allowed", {WindowClose(host)}, 0, 1},
        // Refused twice: the loop goes on to the user event that the client ends it with.
        {"refused, then ended by the client", {CloseKey(SDLK_w), WindowClose(host)}, 2, 2},
        {"a signal's quit",
         {[] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             return quit;
         }()},
         0,
         0},
    };
    for (const TCase& c : cases) {
        TAskingClient client(c.Events, c.Refusals);
        host.Run(client);
        EXPECT_EQ(client.Asked, c.Asked) << c.What;
    }
}

TEST(SdlHost, AClientThatSaysNothingLetsEveryCloseThrough) {
    TSdlHost host({"close", 40, 30, std::nullopt, true});
    struct TPlainClient : TSdlClient {
        void HandleEvent(TSdlHost& host, const SDL_Event& event) override {
            Keys += event.type == SDL_KEYDOWN;
            // Kept asking for frames: only the close key can end the loop.
            host.RequestRedraw();
        }
        std::vector<SDL_Rect> DrawFrame(TSdlHost&) override {
            SDL_Event event = CloseKey(Frames++ == 0 ? SDLK_w : SDLK_a);
            SDL_PushEvent(&event);
            return {};
        }
        int Keys = 0;
        int Frames = 0;
    } client;
    host.Run(client);
    EXPECT_EQ(client.Keys, 1) << "the loop ended on the first Ctrl+W";
}

} // namespace
