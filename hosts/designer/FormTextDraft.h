// SPDX-License-Identifier: MIT
#pragma once
// The text the form text panel edits, and the state of the form it began from. An edit belongs
// to the form it was made on: once the form has changed since (a drag, a key, an undo), applying
// it would silently take that change back, so it is refused until the text is reloaded.
#include "designer/DesignSession.h"

#include <cstdint>
#include <string>

class TFormTextDraft {
public:
    // The form's text as it is now, unedited.
    void Reload(TDesignSession& session);
    // What the editor shows and changes; MarkEdited after it changed it.
    std::string& Text() { return FText; }
    void MarkEdited() { FEdited = true; }
    bool Edited() const { return FEdited; }
    // The form no longer has the text the edit began from.
    bool Stale(TDesignSession& session) const;
    // Makes the edited text the form, as one undo step; refused when stale.
    TDesignResult Apply(TDesignSession& session);

private:
    std::string FText;
    std::uint64_t FBaseState = 0;
    bool FEdited = false;
};
