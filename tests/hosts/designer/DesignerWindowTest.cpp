// SPDX-License-Identifier: MIT
// The designer's window on SDL's offscreen driver, with a designer core of this program's own,
// fed SDL events as the window gets them and read back from the window's pixels: the form shown
// as it paints with dots on its bare grid points, pointer drags with and without the grid, the
// keys of the selection, undo and test mode, the clipboard, and closing with unsaved changes.
#include "hosts/designer/DesignerWindow.h"

#include "platform/graphics/FontEngine.h"
#include "tests/designer/DesignerFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <imgui.h>
#include <sstream>

namespace {

// The pixel positions in the tests rest on this layout. As left, top, right, bottom the buttons
// are (16, 16, 89, 65) and (120, 40, 193, 89), so (30, 30) hits the first, (150, 60) the second,
// and x from 193 on is bare form.
const char* const kForm = "object Form1: TForm1\r\n"
                          "  ClientWidth = 320\r\n"
                          "  ClientHeight = 200\r\n"
                          "  Color = clBtnFace\r\n"
                          "  object KvZarnButton1: TKvZarnButton\r\n"
                          "    Left = 16\r\n    Top = 16\r\n    Width = 73\r\n    Height = 49\r\n"
                          "  end\r\n"
                          "  object KvZarnButton2: TKvZarnButton\r\n"
                          "    Left = 120\r\n    Top = 40\r\n    Width = 73\r\n    Height = 49\r\n"
                          "    ButtonShape = shDiamond\r\n"
                          "  end\r\n"
                          "end\r\n";

// Tests put input in through Send and its helpers, then read the result from the session, from the
// layout file the window writes, or from the rendered pixels. The window works on the session and
// host by reference, so it is declared last and destroyed first.
class DesignerWindowTest : public ::testing::Test {
protected:
    // The order matters: the form text needs the registered button class, and the save must come
    // before the window is made, so that the window starts with an unmodified form that has a file
    // name. ZARN_DESIGNER_LAYOUT is set just around the window's construction, so the window has
    // to pick up the path there.
    DesignerWindowTest() {
        KvZarnButton::Register();
        EXPECT_TRUE(Session->ApplyFormText(kForm).Ok);
        // The undo step of the text above is not the window's to show as a change.
        EXPECT_TRUE(Session->Save(Folder / "start.dfm", TDesignFormat::Text).Ok);
        ::setenv("ZARN_DESIGNER_LAYOUT", (Folder / "layout").c_str(), 1);
        // The settings of the test's own.
        ::setenv("XDG_CONFIG_HOME", (Folder / "config").c_str(), 1);
        Window = std::make_unique<TDesignerWindow>(Host, *Session, TDesignerWindowOptions{});
        ::unsetenv("ZARN_DESIGNER_LAYOUT");
        SDL_SetModState(KMOD_NONE);
        Settle();
    }

    // The window's frames after an input, as the host draws them.
    void Settle() {
        // One frame is not enough: ImGui may spread queued input over several frames, and a new
        // popup needs a frame to find its size. The layout file and the pixels are read once this
        // has died down.
        for (int i = 0; i < 4; ++i) {
            Window->DrawFrame(Host);
            // Carries out the drawing SDL has batched so far, so that the pixels are there when
            // ScreenForm reads them back.
            SDL_RenderFlush(Host.Renderer());
        }
    }
    void Send(const SDL_Event& event) {
        Window->HandleEvent(Host, event);
        Settle();
    }
    // Sends a press and a release with frames after both. The release still carries mod in its
    // keysym, but SDL's own modifier state is already clear by then.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = mod;
        // ImGui reads the modifiers from SDL's state at each key event; they are let go with
        // the key.
        SDL_SetModState(static_cast<SDL_Keymod>(mod));
        Send(event);
        SDL_SetModState(KMOD_NONE);
        event.type = SDL_KEYUP;
        Send(event);
    }
    // A pointer event at a form pixel.
    void Pointer(Uint32 type, int x, int y) {
        // Looked up again for each event, because the form's corner moves when the view scrolls.
        // The sum is right at scale 1, where a form pixel is a window pixel.
        const SDL_Point origin = Widget("form");
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The button mask marks the motion as one with the left button held, which makes it
            // part of a drag; MoveTo sends the same event with no button.
            event.motion = {SDL_MOUSEMOTION, 0, 0, 0, SDL_BUTTON_LMASK, origin.x + x,
                            origin.y + y,    0, 0};
        } else {
            event.button.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.clicks = 1;
            event.button.x = origin.x + x;
            event.button.y = origin.y + y;
        }
        Send(event);
    }
    // ASCII text, in pieces as small as SDL's text events hold.
    void Type(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // One byte of SDL's buffer is kept for the closing zero. With the 32 bytes of SDL 2 a text
        // of 70 characters goes as 31, 31 and 8. A cut could fall inside a longer UTF-8 sequence,
        // hence ASCII.
        for (std::size_t at = 0; at < text.size(); at += sizeof event.text.text - 1) {
            const std::string piece = text.substr(at, sizeof event.text.text - 1);
            std::snprintf(event.text.text, sizeof event.text.text, "%s", piece.c_str());
            Send(event);
        }
    }
    // Goes by way of the midpoint, so the window sees a move under way before the final position.
    // From (30, 30) to (43, 41) the stops are (36, 35) and (43, 41). Modifiers are the caller's to
    // set in SDL's state around the call.
    void Drag(int x0, int y0, int x1, int y1) {
        Pointer(SDL_MOUSEBUTTONDOWN, x0, y0);
        Pointer(SDL_MOUSEMOTION, (x0 + x1) / 2, (y0 + y1) / 2);
        Pointer(SDL_MOUSEMOTION, x1, y1);
        Pointer(SDL_MOUSEBUTTONUP, x1, y1);
    }
    // The top-left corner of a widget the window reports.
    SDL_Point Widget(const std::string& name) { return WidgetRect(name).first; }
    // Its top-left corner and size; {-1, -1} when the window shows no such widget.
    std::pair<SDL_Point, SDL_Point> WidgetRect(const std::string& name) {
        // The file is read afresh on each call, so the answer is that of the latest frames. Fields
        // are split at white space, which is why the names tests ask for have underscores in place
        // of spaces, as in "tab:Event_log". If a name came twice, the later line would win.
        std::ifstream in(Folder / "layout");
        std::string line, found;
        std::pair<SDL_Point, SDL_Point> rect{{-1, -1}, {0, 0}};
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            if (fields >> found && found == name)
                fields >> rect.first.x >> rect.first.y >> rect.second.x >> rect.second.y;
        }
        return rect;
    }
    // Rests on the -1 that WidgetRect gives for an absent name. A widget whose left edge lies left
    // of the window counts as not shown too.
    bool Shows(const std::string& name) { return Widget(name).x >= 0; }
    // The pointer to a window point.
    void MoveTo(int x, int y) {
        SDL_Event event{};
        event.motion = {SDL_MOUSEMOTION, 0, 0, 0, 0, x, y, 0, 0};
        Send(event);
    }
    // Moves there first, because ImGui gives a press to the widget it already knows to be under
    // the pointer. The frames after the move settle that.
    void ClickAt(int x, int y) {
        MoveTo(x, y);
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event.button.type = type;
            Send(event);
        }
    }
    // A click at the middle of the widget the window reports.
    void Click(const std::string& name) {
        // The assertion ends this helper but not the test that called it, so a missing widget is
        // reported here and the test then runs on without the click.
        const auto [at, size] = WidgetRect(name);
        ASSERT_GE(at.x, 0) << "the window shows no " << name;
        ClickAt(at.x + size.x / 2, at.y + size.y / 2);
    }
    // Selects the component to read its bounds, and so replaces the current selection. Tests that
    // go on to use the selection read Session->Selection() instead. The selecting adds no undo
    // step: tests undo a drag right after calling this.
    TDesignRect BoundsOf(const std::string& name) {
        EXPECT_TRUE(Session->Select({name}).Ok);
        const TSelectionView view = Session->Selection();
        return view.Bounds.empty() ? TDesignRect{} : view.Bounds.front();
    }
    // The window's pixels over the form, 0xRRGGBB.
    std::vector<std::uint32_t> ScreenForm() {
        // Takes a rectangle of the form's own size at the form's corner, so the whole form has to
        // be in view and at scale 1 for the pixels to match FormPixels index for index.
        const SDL_Point origin = Widget("form");
        const TDesignPixels form = Session->FormPixels();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(form.Width) * form.Height);
        const SDL_Rect area{origin.x, origin.y, form.Width, form.Height};
        EXPECT_EQ(SDL_RenderReadPixels(Host.Renderer(), &area, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), form.Width * 4),
                  0)
            << SDL_GetError();
        // Drops the alpha byte, which says nothing about the colour and could differ between the
        // screen and the form's own pixels.
        for (std::uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }
    // Every pixel as the form painted it, except the grid points where it is bare: dots.
    void ExpectFormWithDots(const char* what) {
        const std::vector<std::uint32_t> screen = ScreenForm();
        const TDesignPixels form = Session->FormPixels();
        // The top right pixel stands for the bare form: neither button reaches it, at the start or
        // after the drag in the test. A grid point counts as bare by its colour alone, so one
        // inside a control painted in this colour is expected to have a dot as well.
        const std::uint32_t bare = form.Pixels[form.Width - 1] & 0xFFFFFF;
        int dots = 0, wrong = 0;
        for (int y = 0; y < form.Height; ++y)
            for (int x = 0; x < form.Width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * form.Width + x;
                const std::uint32_t painted = form.Pixels[i] & 0xFFFFFF;
                // The spacing of 8 is the default grid size; a test that changes the grid cannot
                // use this check.
                const bool dot = x % 8 == 0 && y % 8 == 0 && painted == bare;
                dots += dot;
                wrong += screen[i] != (dot ? 0x000000u : painted);
            }
        EXPECT_EQ(wrong, 0) << what;
        // A 320 by 200 form has 40 by 25 = 1000 grid points, and a button covers at most 10 by 7
        // of them, so at least 860 stay clear. The bound of 500 catches a form drawn without dots,
        // which the count of wrong pixels alone would show less plainly.
        EXPECT_GT(dots, 500) << what;
    }

    // Holds the form file, the layout file and the settings. As the first member it is destroyed
    // last, after the window that writes to it.
    TTempFolder Folder;
    // The session first: it makes the palette receive what Register registers.
    std::unique_ptr<TDesignSession> Session = NewDesignSession();
    TSdlHost Host{{"designer", 900, 600, std::nullopt, true}};
    // A pointer, so that a test can end the window and make another on the same session, as the
    // next run of the program would.
    std::unique_ptr<TDesignerWindow> Window;
};

TEST_F(DesignerWindowTest, ShowsTheFormAsItPaintsWithDotsOnItsBareGridPoints) {
    ASSERT_GE(Widget("form").x, 0) << "the window reports where the form is";
    ExpectFormWithDots("at the start");
    Drag(30, 30, 91, 57); // by (61, 27): the corner to (77, 43), snapped to (80, 40)
    // This check also selects the button, which puts grab handles on it. They would count as wrong
    // pixels, so Escape has to come before the second comparison.
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{80, 40, 153, 89}));
    Key(SDLK_ESCAPE); // no grab handles over the form
    ExpectFormWithDots("after a drag");
}

TEST_F(DesignerWindowTest, DragsSnapToTheGridUnlessAltIsHeld) {
    struct TCase {
        SDL_Keymod Held;
        TDesignRect Want;
    };
    // From (16, 16) by (13, 11): to (29, 27), snapped to (32, 24).
    for (const TCase& c :
         {TCase{KMOD_NONE, {32, 24, 105, 73}}, TCase{KMOD_LALT, {29, 27, 102, 76}}}) {
        // The pointer events carry no modifiers, so Alt is held in SDL's state for the whole drag
        // and let go before the undo key.
        SDL_SetModState(c.Held);
        Drag(30, 30, 43, 41);
        SDL_SetModState(KMOD_NONE);
        EXPECT_EQ(BoundsOf("KvZarnButton1"), c.Want) << c.Held;
        // Puts the button back at (16, 16), so the second case starts where the first did. The
        // check after the loop shows that the last undo worked too.
        Key(SDLK_z, KMOD_LCTRL);
    }
    EXPECT_EQ(BoundsOf("KvZarnButton1"), (TDesignRect{16, 16, 89, 65}));
}

TEST_F(DesignerWindowTest, KeysMoveResizeDeleteUndoAndTest) {
    ASSERT_TRUE(Session->Select({"KvZarnButton1"}).Ok);
    struct TStep {
        SDL_Keycode Key;
        Uint16 Mod;
        TDesignRect Want;
    };
    // The steps build on one another: each rectangle is what the key makes of the one before.
    // Shift widens the right edge from 97 to 105, the first undo takes back just that, and
    // Ctrl+Shift+Z and Ctrl+Y both bring it again.
    const TStep steps[] = {
        {SDLK_RIGHT, KMOD_NONE, {24, 16, 97, 65}},    // a grid step
        {SDLK_DOWN, KMOD_LCTRL, {24, 17, 97, 66}},    // a pixel
        {SDLK_RIGHT, KMOD_LSHIFT, {24, 17, 105, 66}}, // wider by a grid step
        {SDLK_z, KMOD_LCTRL, {24, 17, 97, 66}},
        {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, {24, 17, 105, 66}},
        {SDLK_z, KMOD_LCTRL, {24, 17, 97, 66}},
        {SDLK_y, KMOD_LCTRL, {24, 17, 105, 66}},
    };
    for (const TStep& step : steps) {
        Key(step.Key, step.Mod);
        EXPECT_EQ(Session->Selection().Bounds.at(0), step.Want)
            << SDL_GetKeyName(step.Key) << " with " << step.Mod;
    }
    Key(SDLK_DELETE);
    EXPECT_EQ(Session->ComponentNames(), std::vector<std::string>{"KvZarnButton2"});
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Session->ComponentNames().size(), 2u);
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Session->Selection().Form);

    // Compared after test mode ends, so it shows both that the arrow key moved nothing and that
    // entering and leaving the mode left no trace in the form.
    const std::string before = Session->FormText();
    Key(SDLK_F9);
    EXPECT_TRUE(Session->Testing());
    Key(SDLK_RIGHT); // keys do not design a form under test
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Session->Testing());
    EXPECT_EQ(Session->FormText(), before);
}

TEST_F(DesignerWindowTest, CopiesCutsAndPastesFormTextThroughTheClipboard) {
    ASSERT_TRUE(Session->Select({"KvZarnButton2"}).Ok);
    Key(SDLK_c, KMOD_LCTRL);
    char* copied = SDL_GetClipboardText();
    // The text is copied at once because SDL hands over a buffer the caller has to release with
    // SDL_free.
    const std::string text = copied;
    SDL_free(copied);
    EXPECT_EQ(text.rfind("object KvZarnButton2: TKvZarnButton", 0), 0u) << text;
    EXPECT_NE(text.find("ButtonShape = shDiamond"), std::string::npos) << text;

    Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Session->ComponentNames(),
              (std::vector<std::string>{"KvZarnButton1", "KvZarnButton2", "KvZarnButton3"}));
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton3"});
    // The copy lies one grid step right and down of its source, so that it does not hide it: (120,
    // 40) becomes (128, 48), with the size of 73 by 49 unchanged. It is also the new selection,
    // ready to be moved.
    EXPECT_EQ(Session->Selection().Bounds.at(0), (TDesignRect{128, 48, 201, 97}));

    // A cut has to do two things, so both are checked: the component leaves the form, and its text
    // reaches the clipboard in place of the earlier copy.
    ASSERT_TRUE(Session->Select({"KvZarnButton1"}).Ok);
    Key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(Session->ComponentNames(),
              (std::vector<std::string>{"KvZarnButton2", "KvZarnButton3"}));
    char* cut = SDL_GetClipboardText();
    EXPECT_EQ(std::string(cut).rfind("object KvZarnButton1: TKvZarnButton", 0), 0u);
    SDL_free(cut);
}

TEST_F(DesignerWindowTest, APasteRefusedNamesTheLineOfTheClipboardText) {
    // Width takes an integer, so the string on the second line is refused. The line number counts
    // from the start of the clipboard text, whatever the length of the form it was to go into.
    SDL_SetClipboardText("object B: TKvZarnButton\n  Width = 'wide'\nend\n");
    Key(SDLK_v, KMOD_LCTRL);
    Settle();
    EXPECT_TRUE(Shows("error:line_2_of_the_clipboard_text:_wrong_value_for_Width:_expected_an_"
                      "integer,_found_a_string"));
}

TEST_F(DesignerWindowTest, ClosingAsksOnlyWhenThereAreUnsavedChanges) {
    // The fixture has saved the form, so the window may close at once. After the arrow key the
    // same call answers false and leaves the question for the next frames to draw, hence the
    // Settle by hand: no event goes through Send here.
    EXPECT_TRUE(Window->CloseRequested(Host)) << "nothing to lose";
    ASSERT_TRUE(Session->Select({"KvZarnButton1"}).Ok);
    Key(SDLK_RIGHT);
    ASSERT_TRUE(Session->Modified());
    EXPECT_FALSE(Window->CloseRequested(Host));
    Settle();
    EXPECT_GE(Widget("button:Discard").x, 0) << "the question is put";
    EXPECT_GE(Widget("button:Cancel").x, 0);
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, ShowsThePalettesHintOnHoverBeforeAnyClick) {
    // No button has been pressed in this window yet, so the hint must come from the pointer's
    // position alone. The second move goes 200 pixels below the entry, well off it.
    const auto [at, size] = WidgetRect("palette:TKvZarnButton");
    ASSERT_GE(at.x, 0);
    MoveTo(at.x + size.x / 2, at.y + size.y / 2);
    EXPECT_TRUE(Shows("hint:TKvZarnButton"));
    MoveTo(at.x + size.x / 2, at.y + size.y + 200);
    EXPECT_FALSE(Shows("hint:TKvZarnButton"));
}

TEST_F(DesignerWindowTest, EscapeClosesAnOpenListAndTheNextClickCounts) {
    Pointer(SDL_MOUSEBUTTONDOWN, 30, 30);
    Pointer(SDL_MOUSEBUTTONUP, 30, 30);
    Click("value:ButtonShape");
    ASSERT_TRUE(Shows("choice:shDiamond")) << "the list is open";
    // With the list open Escape must go to the list alone. On the form the same key would select
    // the form itself and drop KvZarnButton1 from the selection.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shows("choice:shDiamond"));
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"})
        << "Escape only closed the list";
    // One press and release is enough to select the other button: the closed list must not swallow
    // the first click after it.
    Pointer(SDL_MOUSEBUTTONDOWN, 150, 60);
    Pointer(SDL_MOUSEBUTTONUP, 150, 60);
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton2"});
}

TEST_F(DesignerWindowTest, ViewFormTextOpensThePanelOnTheFormText) {
    ASSERT_TRUE(Session->Select({"KvZarnButton1"}).Ok);
    ASSERT_TRUE(Session->SetProperty("OnBtnCenterClick", "Clicked").Ok);
    Key(SDLK_F9);
    // The middle of the button, its centre region.
    Pointer(SDL_MOUSEBUTTONDOWN, 52, 40);
    Pointer(SDL_MOUSEBUTTONUP, 52, 40);
    ASSERT_TRUE(Shows("tab:Event_log"));
    Key(SDLK_ESCAPE);
    Click("menu:View");
    Click("item:Form_text");
    EXPECT_TRUE(Shows("formtext"));
}

TEST_F(DesignerWindowTest, OpeningAFormWithPlaceholdersNotesThem) {
    EXPECT_FALSE(Shows("note"));
    Key(SDLK_o, KMOD_LCTRL);
    ASSERT_TRUE(Shows("active:prompt:path"));
    // The path field has the keys, so Ctrl+A marks the text in it and the typed path replaces
    // whatever stood there. It does not select components here.
    Key(SDLK_a, KMOD_LCTRL);
    Type(FormData("from-other-tools/panel-button.txt"));
    Key(SDLK_RETURN);
    ASSERT_FALSE(Shows("prompt:path")) << "the form is open";
    EXPECT_TRUE(Shows("note"));
    // A new form has no placeholders, so the note about the opened one has to go with it.
    Key(SDLK_n, KMOD_LCTRL);
    EXPECT_FALSE(Shows("note"));
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, CtrlAAndEditSelectAllSelectEveryComponent) {
    const std::vector<std::string> all{"KvZarnButton1", "KvZarnButton2"};
    Key(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(Session->Selection().Names, all);
    // Empties the selection of controls in between; otherwise the menu item could do nothing and
    // the last check would still hold.
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Session->Selection().Form);
    Click("menu:Edit");
    Click("item:Select_All");
    EXPECT_EQ(Session->Selection().Names, all);
}

TEST_F(DesignerWindowTest, TabMovesTheKeysBetweenThePanels) {
    ASSERT_TRUE(Session->Select({"KvZarnButton1"}).Ok);
    // Right is pressed in each panel as a probe: the button moves when the form has the keys and
    // stays put otherwise. Tab goes from the form to the structure and then the grid, Shift+Tab
    // back, and once more to the palette.
    Key(SDLK_TAB); // from the form to the structure, whose rows the arrows move among
    Key(SDLK_RIGHT);
    EXPECT_EQ(Session->Selection().Bounds.at(0), (TDesignRect{16, 16, 89, 65}));
    Key(SDLK_TAB); // the property grid
    Key(SDLK_RIGHT);
    EXPECT_EQ(Session->Selection().Bounds.at(0), (TDesignRect{16, 16, 89, 65}));
    Key(SDLK_TAB, KMOD_LSHIFT);
    Key(SDLK_TAB, KMOD_LSHIFT); // back to the form
    Key(SDLK_RIGHT);
    // Exactly one step from 16 to 24, so the presses made in the other panels were not merely
    // delayed.
    EXPECT_EQ(Session->Selection().Bounds.at(0), (TDesignRect{24, 16, 97, 65}));
    Key(SDLK_TAB, KMOD_LSHIFT); // the palette
    Key(SDLK_RIGHT);
    EXPECT_EQ(Session->Selection().Bounds.at(0), (TDesignRect{24, 16, 97, 65}));
}

TEST_F(DesignerWindowTest, F10AndAltWithALetterOpenTheMenus) {
    Key(SDLK_F10);
    EXPECT_TRUE(Shows("item:Open...")) << "F10 opens the File menu";
    // Each menu is closed before the next is tried, so that an item seen later comes from the key
    // just pressed.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shows("item:Open..."));
    Key(SDLK_e, KMOD_LALT);
    EXPECT_TRUE(Shows("item:Select_All")) << "Alt+E opens the Edit menu";
    Key(SDLK_ESCAPE);
    Key(SDLK_v, KMOD_LALT);
    EXPECT_TRUE(Shows("item:Form_text")) << "Alt+V opens the View menu";
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, TheStatusLineShowsWhereADragPutsTheControl) {
    Pointer(SDL_MOUSEBUTTONDOWN, 30, 30);
    Pointer(SDL_MOUSEMOTION, 36, 34);
    Pointer(SDL_MOUSEMOTION, 43, 41); // from (16, 16) by (13, 11), snapped to (32, 24)
    // Left, top, width and height of the control as it would land, written "32, 24  73 x 49" with
    // underscores for the spaces. It goes away with the release.
    EXPECT_TRUE(Shows("live:32,_24__73_x_49"));
    Pointer(SDL_MOUSEBUTTONUP, 43, 41);
    EXPECT_FALSE(Shows("live:32,_24__73_x_49"));
    Click("palette:TKvZarnButton"); // dragged out on the bare form, on the grid
    Pointer(SDL_MOUSEBUTTONDOWN, 250, 150);
    Pointer(SDL_MOUSEMOTION, 270, 170);
    Pointer(SDL_MOUSEMOTION, 290, 180);
    // Both corners snap on their own: (250, 150) goes to (248, 152) and (290, 180) to (288, 184),
    // which leaves 40 by 32.
    EXPECT_TRUE(Shows("live:248,_152__40_x_32"));
    Pointer(SDL_MOUSEBUTTONUP, 290, 180);
}

TEST_F(DesignerWindowTest, ABandHeldAtTheViewsEdgeScrollsIt) {
    // Makes the form wider than the 900 pixel window, so that there is something to scroll to. The
    // layout reports the full 1500, not the visible part.
    ASSERT_TRUE(Session->SetProperty("ClientWidth", "1500").Ok);
    Key(SDLK_ESCAPE);
    const auto [form, size] = WidgetRect("form");
    ASSERT_EQ(size.x, 1500);
    Pointer(SDL_MOUSEBUTTONDOWN, 250, 150);
    Pointer(SDL_MOUSEMOTION, 300, 170);
    // Past the view's right edge, into the property grid; the pointer then rests.
    SDL_Event event{};
    // Written as a window position, not through Pointer: the form's corner shifts as the view
    // scrolls, and the pointer has to stay still on the screen.
    event.motion = {SDL_MOUSEMOTION, 0, 0, 0, SDL_BUTTON_LMASK, 600, form.y + 170, 0, 0};
    Send(event);
    // Two more rounds of frames follow without any event, so growth from here on comes from the
    // scrolling alone.
    const int reached = Session->RubberBand().Right;
    Settle();
    Settle();
    EXPECT_GT(Session->RubberBand().Right, reached + 16) << "the view scrolled on";
    EXPECT_LT(Widget("form").x, form.x);
    event.button = {SDL_MOUSEBUTTONUP, 0, 0, 0,   SDL_BUTTON_LEFT,
                    SDL_RELEASED,      1, 0, 600, form.y + 170};
    Send(event);
    // The band starts at x = 250 and runs right, past both buttons, the farther of which ends at
    // 193.
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{}) << "no control in the band";
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, OpenRecentReopensAFileUsedBefore) {
    // The fixture saved this file through the session before the window was made, yet the window
    // must list it as used. The form is unmodified, so Ctrl+N clears it without asking.
    const std::string start = Session->FileName();
    Key(SDLK_n, KMOD_LCTRL);
    ASSERT_EQ(Session->FileName(), "");
    Click("menu:File");
    Click("item:Open_Recent");
    Click("item:" + start);
    EXPECT_EQ(Session->FileName(), start);
    EXPECT_EQ(Session->ComponentNames().size(), 2u);
}

TEST_F(DesignerWindowTest, TheGridSizeIsChosenInTheViewMenuAndKeptForTheNextRun) {
    Click("menu:View");
    Click("item:Grid_size");
    Click("item:16_px");
    EXPECT_EQ(Session->GridSize(), 16);
    ASSERT_TRUE(Session->Select({"KvZarnButton1"}).Ok);
    Key(SDLK_RIGHT);
    // One step of the new grid: from 16 to 32, where the old grid would give 24.
    EXPECT_EQ(Session->Selection().Bounds.at(0).Left, 32);
    Window.reset();
    // The session outlives the window and still has 16, so it is set back to 8. The 16 seen at the
    // end can then come from the stored settings alone, which the new window finds because
    // XDG_CONFIG_HOME still points into the test's folder.
    ASSERT_TRUE(Session->SetGridSize(8).Ok);
    Window = std::make_unique<TDesignerWindow>(Host, *Session, TDesignerWindowOptions{});
    EXPECT_EQ(Session->GridSize(), 16);
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, TheStructurePanelSelectsAndShowsTheSelection) {
    ASSERT_TRUE(Shows("node:Form1"));
    Click("node:KvZarnButton2");
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton2"});
    // Click sends no modifiers of its own, so Shift is held in SDL's state around it. The names
    // come back in the order they were picked, not in the order of the form.
    SDL_SetModState(KMOD_LSHIFT);
    Click("node:KvZarnButton1");
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(Session->Selection().Names,
              (std::vector<std::string>{"KvZarnButton2", "KvZarnButton1"}));
    SDL_SetModState(KMOD_LCTRL);
    Click("node:KvZarnButton2"); // Ctrl takes a selected one out
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
    Key(SDLK_DELETE); // the structure panel has the keys
    EXPECT_EQ(Session->ComponentNames(), std::vector<std::string>{"KvZarnButton2"});
    EXPECT_FALSE(Shows("node:KvZarnButton1"));
    Click("node:Form1");
    EXPECT_TRUE(Session->Selection().Form);
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, EditAlignLinesUpTheSelectionAsOneUndoStep) {
    Key(SDLK_a, KMOD_LCTRL);
    Click("menu:Edit");
    Click("item:Align");
    Click("item:Tops");
    // The tops were 16 and 40. KvZarnButton1 is both the first selected and the higher one, so
    // this does not tell which of the two rules picks the line.
    EXPECT_EQ(BoundsOf("KvZarnButton2").Top, 16);
    EXPECT_EQ(BoundsOf("KvZarnButton1").Top, 16);
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(BoundsOf("KvZarnButton2").Top, 40);
}

TEST_F(DesignerWindowTest, TheContextMenuOfAControlSelectsItAndOrdersIt) {
    const SDL_Point form = Widget("form");
    SDL_Event event{};
    // Pointer sends the left button, so the right click is put together here from the form's
    // corner, with a move first as in ClickAt.
    event.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0,           SDL_BUTTON_RIGHT,
                    SDL_PRESSED,         1, 0, form.x + 30, form.y + 30};
    MoveTo(form.x + 30, form.y + 30);
    Send(event);
    event.button.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    Send(event);
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"KvZarnButton1"});
    ASSERT_TRUE(Shows("item:Bring_to_Front")) << "the menu is open";
    EXPECT_TRUE(Shows("item:Edit_glyphs..."));
    Click("item:Bring_to_Front");
    EXPECT_FALSE(Shows("item:Bring_to_Front"));
    std::vector<std::string> order;
    for (const TComponentTreeNode& node : Session->ComponentTree())
        order.push_back(node.Name);
    // The tree lists siblings from back to front, so bringing KvZarnButton1 to the front moves it
    // from the first place among the controls to the last.
    EXPECT_EQ(order, (std::vector<std::string>{"Form1", "KvZarnButton2", "KvZarnButton1"}));
}

TEST_F(DesignerWindowTest, GuidesShowWhileADragLinesUpWithAnotherControl) {
    Pointer(SDL_MOUSEBUTTONDOWN, 150, 60); // KvZarnButton2, whose left is 120
    Pointer(SDL_MOUSEMOTION, 100, 60);
    // The pointer goes 103 to the left, which takes the left edge from 120 to 17, one pixel off
    // the other button's edge. The guide has to be looked for before the release, while the drag
    // is still going.
    Pointer(SDL_MOUSEMOTION, 47, 60); // its left to 17: onto KvZarnButton1's, 16
    ASSERT_FALSE(Session->Guides().empty());
    const std::vector<std::uint32_t> screen = ScreenForm();
    const int width = Session->FormPixels().Width;
    int guide = 0;
    // Counts the rows in which column 16 has the guide's colour; more than 20 of them make a line
    // and not a chance pixel.
    for (int y = 0; y < Session->FormPixels().Height; ++y)
        guide += screen[static_cast<std::size_t>(y) * width + 16] == 0x2060F0;
    EXPECT_GT(guide, 20) << "a line down x = 16";
    Pointer(SDL_MOUSEBUTTONUP, 47, 60);
    EXPECT_EQ(BoundsOf("KvZarnButton2").Left, 16);
}

TEST_F(DesignerWindowTest, NonVisualComponentsShowAsIconsAndAreSelectedByAClick) {
    std::string text = Session->FormText();
    // The last "end" closes the form itself, so the new object goes in as its child, after the two
    // buttons.
    text.insert(text.rfind("end"), "  object PopupMenu1: TPopupMenu\r\n    Left = 240\r\n"
                                   "    Top = 120\r\n  end\r\n");
    ASSERT_TRUE(Session->ApplyFormText(text).Ok);
    Key(SDLK_ESCAPE);
    const std::vector<TNonVisualView> icons = Session->NonVisualComponents();
    ASSERT_EQ(icons.size(), 1u);
    const TDesignRect at = icons[0].Bounds;
    const std::vector<std::uint32_t> screen = ScreenForm();
    const int width = Session->FormPixels().Width;
    // Five pixels along the top row lies on the frame; two in and two down, as checked next, is
    // past it on the icon's ground. The bounds come from the session, since an icon has no Width
    // or Height in the form text.
    EXPECT_EQ(screen[static_cast<std::size_t>(at.Top) * width + at.Left + 5], 0x808080u)
        << "its frame";
    EXPECT_EQ(screen[static_cast<std::size_t>(at.Top + 2) * width + at.Left + 2], 0xF0F0F0u);
    Pointer(SDL_MOUSEBUTTONDOWN, at.Left + 3, at.Top + 3);
    Pointer(SDL_MOUSEBUTTONUP, at.Left + 3, at.Top + 3);
    EXPECT_EQ(Session->Selection().Names, std::vector<std::string>{"PopupMenu1"});
    EXPECT_TRUE(Shows("node:PopupMenu1"));
}

TEST_F(DesignerWindowTest, TheGlyphEditorChangesTheSlotsAsOneUndoStep) {
    const SDL_Point form = Widget("form");
    MoveTo(form.x + 30, form.y + 30);
    SDL_Event event{};
    event.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0,           SDL_BUTTON_LEFT,
                    SDL_PRESSED,         1, 0, form.x + 30, form.y + 30};
    // A double click is two full clicks, the second counted as 2. SDL does the counting for real
    // input, so the test has to supply it.
    for (const Uint8 clicks : {1, 2}) {
        event.button.clicks = clicks;
        event.button.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        Send(event);
        event.button.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        Send(event);
    }
    ASSERT_TRUE(Shows("glyph:preview")) << "a double click opens the editor";
    for (const char* slot : {"Top", "Left", "Centre", "Right", "Bottom"})
        EXPECT_TRUE(Shows(std::string("glyph:") + slot + ":letter")) << slot;
    // The slots sit as the face lays them out around the preview.
    const SDL_Point preview = Widget("glyph:preview");
    EXPECT_LT(Widget("glyph:Top:letter").y, preview.y);
    EXPECT_LT(Widget("glyph:Left:letter").x, preview.x);
    EXPECT_GT(Widget("glyph:Right:letter").x, preview.x);
    EXPECT_GT(Widget("glyph:Bottom:letter").y, preview.y);
    Click("glyph:Top:letter");
    // Marks the letter already in the slot, so that the typed one replaces it; Enter then ends the
    // edit.
    Key(SDLK_a, KMOD_LCTRL);
    Type("Q");
    Key(SDLK_RETURN);
    Click("glyph:Left:letter");
    Key(SDLK_a, KMOD_LCTRL);
    Type("W");
    Key(SDLK_RETURN);
    // Taken after the typing but before OK, so the single undo below has to take back both letters
    // together.
    const std::string before = Session->FormText();
    Click("glyphs:OK");
    EXPECT_FALSE(Shows("glyph:preview"));
    const std::vector<TPropertyGridRow> rows =
        Session->PropertyGridRows(TPropertyGridPage::Properties);
    const auto caption = std::find_if(
        rows.begin(), rows.end(), [](const TPropertyGridRow& r) { return r.Path == "Caption"; });
    ASSERT_NE(caption, rows.end());
    // The caption holds the slots in the order centre, left, right, top, bottom: W went into the
    // left one and Q into the top one, while C, R and B are the slots left alone.
    EXPECT_EQ(caption->Text, "CWRQB");
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Session->FormText(), before) << "one undo step";
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, TheFilterKeepsThePropertiesWhosePathsHoldIt) {
    // A button is selected first, because these properties are the button's and not the form's.
    Pointer(SDL_MOUSEBUTTONDOWN, 30, 30);
    Pointer(SDL_MOUSEBUTTONUP, 30, 30);
    ASSERT_TRUE(Shows("property:ButtonShape"));
    Click("filter");
    // Case does not count: "face" finds ButtonFace. The parent row ColorOptions stays so that the
    // match has a place to hang, while its other child ColorHigh goes.
    Type("face");
    EXPECT_TRUE(Shows("property:ColorOptions.ButtonFace")) << "opened under its class";
    EXPECT_TRUE(Shows("property:ColorOptions"));
    EXPECT_FALSE(Shows("property:ButtonShape"));
    EXPECT_FALSE(Shows("property:ColorOptions.ColorHigh"));
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, TextIsInTheDesktopsSansFontAtTheScale) {
    const std::string file = AcquireFont("sans-serif", 0, {})->File();
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    ASSERT_NE(font->ConfigData, nullptr);
    // ImGui's own loader reads TrueType outlines only; with another face the built-in font stays.
    const bool trueType = file.ends_with(".ttf") || file.ends_with(".ttc");
    // Compares two truths: the font has this name exactly when the file is one the loader can
    // read. The test thus holds on desktops with either kind of font.
    EXPECT_EQ(std::string(font->ConfigData->Name) == "sans 13 px", trueType) << file;
    EXPECT_EQ(font->FontSize, 13);
    // The first window ends before the second is made. The font is looked up again below instead
    // of using the pointer from above, which belongs to the first window's setup.
    Window.reset();
    TDesignerWindowOptions options;
    options.Scale = 2;
    ::setenv("ZARN_DESIGNER_LAYOUT", (Folder / "layout").c_str(), 1);
    Window = std::make_unique<TDesignerWindow>(Host, *Session, options);
    ::unsetenv("ZARN_DESIGNER_LAYOUT");
    Settle();
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 26);
    // At this scale a form pixel is two window pixels wide, so Pointer, ScreenForm and their fixed
    // positions no longer fit in this test.
    EXPECT_EQ(WidgetRect("form").second.x, 2 * 320) << "the form at 2x at first";
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, ThePropertyGridIsUsableWithTheKeyboard) {
    Pointer(SDL_MOUSEBUTTONDOWN, 30, 30);
    Pointer(SDL_MOUSEBUTTONUP, 30, 30);
    Key(SDLK_TAB);
    Key(SDLK_TAB); // the property grid: its first widget, the filter
    // Down and back up leaves the keys on the filter again, now as a field that is marked but not
    // being edited; Enter is what starts the edit.
    Key(SDLK_DOWN);
    Key(SDLK_UP);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Shows("active:filter")) << "Enter edits the field the keys are on";
    // Narrows the rows to the caption, so that the row reached with the keys further down is known
    // without counting.
    Type("caption");
    Key(SDLK_RETURN);
    EXPECT_TRUE(Shows("property:Caption"));
    EXPECT_FALSE(Shows("property:Height"));
    Key(SDLK_DOWN); // the page tabs
    Key(SDLK_DOWN); // the rows, which Space enters
    // Space steps into the rows and Enter then opens the value of the one the keys are on, which
    // is Caption.
    Key(SDLK_SPACE);
    Key(SDLK_RETURN);
    ASSERT_TRUE(Shows("active:value:Caption"));
    Key(SDLK_a, KMOD_LCTRL);
    Type("Go");
    Key(SDLK_RETURN);
    const TPropertyGridRow* caption = nullptr;
    const std::vector<TPropertyGridRow> rows =
        Session->PropertyGridRows(TPropertyGridPage::Properties);
    // The pointer refers into rows, which therefore has to stay alive and unchanged until the last
    // check.
    for (const TPropertyGridRow& row : rows)
        if (row.Path == "Caption") caption = &row;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text, "Go");
}

} // namespace

namespace {

// A left press at a form pixel with SDL's click count.
SDL_Event PressAt(SDL_Point form, int x, int y, Uint8 clicks) {
    SDL_Event event{};
    // Unlike Pointer this takes the click count, and the form's corner from the caller. The
    // callers reuse the event for the release by changing its type.
    event.button = {SDL_MOUSEBUTTONDOWN, 0,      0, 0,          SDL_BUTTON_LEFT,
                    SDL_PRESSED,         clicks, 0, form.x + x, form.y + y};
    return event;
}

TEST_F(DesignerWindowTest, TheGlyphEditorLoadsAPictureIntoASlot) {
    Pointer(SDL_MOUSEBUTTONDOWN, 30, 30);
    Pointer(SDL_MOUSEBUTTONUP, 30, 30);
    Click("menu:Edit");
    Click("item:Edit_glyphs...");
    ASSERT_TRUE(Shows("glyph:preview"));
    // Load opens a field for the path in that slot; the field goes away when the file has been
    // read.
    Click("glyph:Right:load");
    Click("glyph:Right:file");
    Type(std::string(ZARN_TEST_DATA) + "/graphics/indexed.png");
    Key(SDLK_RETURN);
    EXPECT_FALSE(Shows("glyph:Right:file")) << "the file is taken";
    // The editor works on its own copy of the slots, so the session has no picture until OK hands
    // it over.
    EXPECT_TRUE(Session->BitmapImage("Glyphs.PicRight").Pixels.empty()) << "not before OK";
    Click("glyphs:OK");
    EXPECT_FALSE(Session->BitmapImage("Glyphs.PicRight").Pixels.empty());
}

TEST_F(DesignerWindowTest, ADragRightAfterAPlacingClickOpensNoGlyphEditor) {
    const SDL_Point form = Widget("form");
    Click("palette:TKvZarnButton");
    MoveTo(form.x + 200, form.y + 120);
    SDL_Event event = PressAt(form, 200, 120, 1);
    Send(event);
    event.button.type = SDL_MOUSEBUTTONUP;
    Send(event);
    ASSERT_EQ(Session->ComponentNames().size(), 3u);
    // SDL counts the press that follows as a second click: it drags the new button.
    event = PressAt(form, 210, 130, 2);
    Send(event);
    Pointer(SDL_MOUSEMOTION, 240, 150);
    event.button.type = SDL_MOUSEBUTTONUP;
    event.button.x = form.x + 240;
    event.button.y = form.y + 150;
    Send(event);
    EXPECT_FALSE(Shows("glyph:preview"));
    // Placed at (200, 120), which is on the grid, and dragged by (30, 20): 230 snaps to 232.
    EXPECT_EQ(BoundsOf("KvZarnButton3").Left, 232);
}

} // namespace

namespace {

TEST_F(DesignerWindowTest, FormTextEditedBeforeALaterChangeIsNotApplied) {
    Click("menu:View");
    Click("item:Form_text");
    ASSERT_TRUE(Shows("formtext"));
    Click("formtext");
    // The spaces make the panel's text differ from what it was loaded with, though it describes
    // the same form, so the panel holds an unapplied edit when the form changes under it.
    Type("  ");                           // an edit; the text still reads as the form
    Pointer(SDL_MOUSEBUTTONDOWN, 30, 30); // KvZarnButton1; the form takes the keys
    Pointer(SDL_MOUSEBUTTONUP, 30, 30);
    Key(SDLK_RIGHT);
    ASSERT_EQ(BoundsOf("KvZarnButton1").Left, 24);
    EXPECT_TRUE(Shows("stale")) << "the panel warns at once";
    Click("button:Apply");
    // The panel's text still has Left = 16. Had Apply taken it, the button would be back there and
    // the move lost; Reload drops the edit and reads the form anew.
    EXPECT_EQ(BoundsOf("KvZarnButton1").Left, 24) << "the move is kept";
    Click("button:Reload");
    EXPECT_FALSE(Shows("stale"));
}

} // namespace
