// SPDX-License-Identifier: MIT
#pragma once
// The form designer's window: Dear ImGui on the SDL host, driving a design session through its
// plain-data interface only: the window runs on the command's copy of the platform, the session
// on the design module's. A menu bar (File, Edit, View, Test), the palette below it, the form
// in the middle with the structure panel and the property grid to its right, a status line at
// the bottom, and on demand a panel under the form with the form's text and, while the form is
// tested, its event log; a context menu on the form, and the glyph editor. The window draws only
// after input (and the few frames ImGui needs to settle), so an idle window costs no CPU; of
// the form, only what it repainted is uploaded. The recent files and the grid size are kept in
// the user's settings (DesignerSettings.h).
//
// Keys while no text field has them: Tab and Shift+Tab move between palette, form, structure
// and property grid; with the form, arrows move the selection by a grid step (Ctrl: a pixel;
// Shift: resize), elsewhere among the widgets; Delete, Escape (the form, or closes a list),
// Ctrl+A, Ctrl+C / Ctrl+X / Ctrl+V through the system clipboard as form text, Ctrl+Z,
// Ctrl+Shift+Z or Ctrl+Y, Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, F10 and Alt+letter open the
// menus, F9 tests the form and Escape ends the test. Ctrl+W, Ctrl+Q and the window manager's
// close ask first when there are unsaved changes.
#include "designer/DesignSession.h"
#include "hosts/designer/DesignerWindowOptions.h"
#include "hosts/sdl/SdlHost.h"

#include <memory>
#include <string>
#include <vector>

class TDesignerWindow : public TSdlClient {
public:
    TDesignerWindow(TSdlHost& host, TDesignSession& session, TDesignerWindowOptions options);
    ~TDesignerWindow() override;
    TDesignerWindow(const TDesignerWindow&) = delete;
    TDesignerWindow& operator=(const TDesignerWindow&) = delete;

    void HandleEvent(TSdlHost& host, const SDL_Event& event) override;
    std::vector<SDL_Rect> DrawFrame(TSdlHost& host) override;
    bool CloseRequested(TSdlHost& host) override;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Opens the designer's window on the session and runs it until it is closed; text is in the
// desktop's sans font as fontconfig finds it, at the scale asked for or the desktop's. Raises
// EWindowUnavailable before anything is shown when no window can be opened.
void RunDesignerWindow(TDesignSession& session, TDesignerWindowOptions options);
