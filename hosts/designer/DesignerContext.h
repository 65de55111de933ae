// SPDX-License-Identifier: MIT
#pragma once
// What the panels of the designer's window share: the session they drive, where they report,
// and a count of the actions that may have changed the form, so that what is costly to ask
// the session for (rows, text, regions) is asked again only after a change.
#include "designer/DesignSession.h"
#include "hosts/designer/LayoutReport.h"

#include <SDL.h>
#include <cstdint>
#include <string>

struct TDesignerContext {
    TDesignSession& Session;
    SDL_Renderer* Renderer;
    TLayoutReport& Layout;
    std::uint64_t Generation = 0;
    std::string Status;
    bool StatusIsError = false;
    // A double click asked for the glyph editor, which the window opens after the event.
    bool GlyphEditorWanted = false;
    // Of the window's text and widgets: the sizes the panels lay out are multiplied by it.
    float Scale = 1;

    // Something was done that may have changed the form or the selection.
    void Changed() { ++Generation; }
    // Counts the action as a change and shows its refusal in the status line, with the line of
    // the text it read when it read one (textName: "the clipboard text"); true when done.
    bool Carry(const TDesignResult& result, const std::string& done = {},
               const std::string& textName = {}) {
        Changed();
        Status = result ? done : textName.empty() ? result.Error : result.Described(textName);
        StatusIsError = !result;
        return result.Ok;
    }
};
