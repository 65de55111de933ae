#pragma once
// The form as text, live: what the text writer writes for the form, refreshed after every
// change while the person has not edited it. Edited text is applied as one undo step; a
// refusal names its line, shows that line, and changes nothing.
#include "hosts/designer/DesignerContext.h"

#include <string>

class TFormTextPanel {
public:
    explicit TFormTextPanel(TDesignerContext& context) : FContext(context) {}
    // live: the text may be refreshed now (not in the middle of a drag).
    void Draw(bool live);

private:
    void Refresh();

    TDesignerContext& FContext;
    std::string FText;
    std::uint64_t FGeneration = ~0ull;
    bool FEdited = false;
    std::string FError;
    std::string FErrorLine;
};
