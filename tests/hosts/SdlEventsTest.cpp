// SPDX-License-Identifier: MIT
// The SDL host's event steps on SDL's own queue, without a display.
#include "hosts/sdl/SdlEvents.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before SDL_Init, which otherwise installs handlers that turn SIGINT and
        // SIGTERM into SDL_QUIT events. The events subsystem alone is enough here, so no window or
        // video driver is needed.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // A failed assertion returns from this helper only; the test is marked failed but goes on.
    static void Move(Uint32 window, Sint32 x, Sint32 y, Sint32 dx, Sint32 dy, Uint32 buttons = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        // Positional, in the order of SDL_MouseMotionEvent: type, timestamp, window, mouse, button
        // state, position, relative motion.
        event.motion = {SDL_MOUSEMOTION, 0, window, 0, buttons, x, y, dx, dy};
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // One line per event delivered: "move WINDOW X,Y REL_X,REL_Y BUTTONS" or the type.
    static std::vector<std::string> Taken() {
        std::vector<std::string> lines;
        // Each call drains the queue, so a second call shows just what was pushed since.
        TakePendingEvents([&lines](const SDL_Event& e) {
            if (e.type != SDL_MOUSEMOTION) {
                lines.push_back(std::to_string(e.type));
                return;
            }
            lines.push_back("move " + std::to_string(e.motion.windowID) + " " +
                            std::to_string(e.motion.x) + "," + std::to_string(e.motion.y) + " " +
                            std::to_string(e.motion.xrel) + "," + std::to_string(e.motion.yrel) +
                            " " + std::to_string(e.motion.state));
        });
        return lines;
    }
};

// A run ends at any other event, at a change of the held buttons and at a change of window. The
// first three moves become one at the last position, (15, 11), with motion 1 + 2 + 3 = 6 and 1 + 0
// + 1 = 2. Merging across a button press would put the press at the wrong place.
TEST_F(SdlEvents, ARunOfMovesComesAsItsLastWithTheMotionSummed) {
    Move(1, 10, 10, 1, 1);
    Move(1, 12, 10, 2, 0);
    Move(1, 15, 11, 3, 1);
    Push(SDL_MOUSEBUTTONDOWN);
    Move(1, 16, 11, 1, 0, SDL_BUTTON_LMASK);
    Move(1, 18, 12, 2, 1, SDL_BUTTON_LMASK);
    Move(1, 19, 12, 1, 0); // the button was let go on the way: a run of its own
    Push(SDL_KEYDOWN);
    Move(2, 5, 5, 5, 5); // another window
    Move(1, 20, 12, 1, 0);
    const std::vector<std::string> expected = {
        "move 1 15,11 6,2 0", std::to_string(SDL_MOUSEBUTTONDOWN), "move 1 18,12 3,1 1",
        "move 1 19,12 1,0 0", std::to_string(SDL_KEYDOWN),         "move 2 5,5 5,5 0",
        "move 1 20,12 1,0 0",
    };
    EXPECT_EQ(Taken(), expected);
    EXPECT_TRUE(Taken().empty()) << "the queue is empty afterwards";
}

// The last move has i = 1000, so its position is (1000 % 300, 1000 % 100) = (100, 0), and the
// motion adds up to 1000 and -1000. The quit behind the moves must still arrive, once and after
// them.
TEST_F(SdlEvents, AStormLongerThanOneBatchIsStillOneMove) {
    for (int i = 1; i <= 1000; ++i)
        Move(1, i % 300, i % 100, 1, -1);
    Push(SDL_QUIT);
    const std::vector<std::string> expected = {"move 1 100,0 1000,-1000 0",
                                               std::to_string(SDL_QUIT)};
    EXPECT_EQ(Taken(), expected);
}

// Either Ctrl key counts, and Shift or Num Lock held with it changes nothing. Alt or the GUI key
// makes it another shortcut, and a key release never closes.
TEST(SdlCloseKeys, CtrlWAndCtrlQCloseAndNothingElse) {
    const struct {
        Uint32 Type;
        SDL_Keycode Key;
        Uint16 Mod;
        bool Closes;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_w, KMOD_LCTRL, true},
        {SDL_KEYDOWN, SDLK_q, KMOD_RCTRL, true},
        {SDL_KEYDOWN, SDLK_w, KMOD_LCTRL | KMOD_LSHIFT | KMOD_NUM, true},
        {SDL_KEYDOWN, SDLK_w, KMOD_NONE, false},
        {SDL_KEYDOWN, SDLK_e, KMOD_LCTRL, false},
        {SDL_KEYDOWN, SDLK_w, KMOD_LCTRL | KMOD_LALT, false},
        {SDL_KEYDOWN, SDLK_q, KMOD_LCTRL | KMOD_LGUI, false},
        {SDL_KEYUP, SDLK_w, KMOD_LCTRL, false},
    };
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = c.Type;
        event.key.keysym.sym = c.Key;
        event.key.keysym.mod = c.Mod;
        EXPECT_EQ(IsCloseKey(event), c.Closes) << SDL_GetKeyName(c.Key) << " mod " << c.Mod;
    }
}

} // namespace
