// SPDX-License-Identifier: MIT
#pragma once
// Cut, copy and paste for one session: the selection as form text (Clipboard.h) and form text
// made into components of the form, each paste and cut one undo step.
#include "designer/DesignDocument.h"
#include "designer/DesignEdits.h"
#include "designer/DesignSelection.h"
#include "designer/DesignSession.h"
#include "designer/DesignUndo.h"

#include <string>

// The clipboard edits of one session's form.
class TDesignClipboard {
public:
    // Over the session's document, its selection, its undo and its edits (a cut deletes).
    TDesignClipboard(TDesignDocument& document, TDesignSelection& selection, TDesignUndo& undo,
                     TDesignEdits& edits)
        : FDocument(document), FSelection(selection), FUndo(undo), FEdits(edits) {}

    // The selected components as form text.
    TDesignResult Copy(std::string& text);
    // The same, and the components go.
    TDesignResult Cut(std::string& text);
    // The components of the form text into the selected container, or beside the first
    // selected control; pasted controls move by offset pixels. They are selected.
    TDesignResult Paste(const std::string& text, int offset);

private:
    // Where pasted components go.
    TWinControl& PasteTarget() const;

    TDesignDocument& FDocument;
    TDesignSelection& FSelection;
    TDesignUndo& FUndo;
    TDesignEdits& FEdits;
};
