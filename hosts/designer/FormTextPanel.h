// SPDX-License-Identifier: MIT
#pragma once
// The form as text, live: what the text writer writes for the form, refreshed after every
// change while the person has not edited it. Edited text is applied as one undo step; a
// refusal names its line, shows that line, and changes nothing. An edit made before a later
// change on the form is not applied: the panel says so and offers to reload the text.
#include "hosts/designer/DesignerContext.h"
#include "hosts/designer/FormTextDraft.h"

#include <string>

class TFormTextPanel {
public:
    explicit TFormTextPanel(TDesignerContext& context) : FContext(context) {}
    // live: the text may be refreshed now (not in the middle of a drag).
    void Draw(bool live);

private:
    void Reload();
    void Apply();

    TDesignerContext& FContext;
    TFormTextDraft FDraft;
    std::uint64_t FGeneration = ~0ull;
    bool FStale = false; // the form changed under the edit
    std::string FError;
    std::string FErrorLine;
};
