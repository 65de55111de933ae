// SPDX-License-Identifier: MIT
#pragma once
// The property grid: the published properties (or events) the selected components have in
// common, a row each, alphabetical at each level, edited by kind: text fields for numbers,
// strings and method names (a refused value is reported and the old one kept), checkboxes,
// lists of names, sets and class properties that expand, colours by name, `$00BBGGRR` or a
// picker, bitmaps with a thumbnail, Load and Clear, lists of components for references. A
// filter field above the rows keeps those whose name or sub-property path holds its text.
#include "hosts/designer/DesignerContext.h"
#include "hosts/designer/FilePrompts.h"
#include "hosts/designer/ImageTexture.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TPropertyGridPanel {
public:
    TPropertyGridPanel(TDesignerContext& context, TFilePrompts& prompts)
        : FContext(context), FPrompts(prompts) {}
    void Draw();

private:
    struct TThumbnail {
        std::uint64_t Generation = ~0ull;
        TTexture Texture;
        int Width = 0;
        int Height = 0;
    };

    const std::vector<TPropertyGridRow>& Rows(TPropertyGridPage page);
    void DrawRows(TPropertyGridPage page);
    void DrawValue(const TPropertyGridRow& row);
    // A text field whose value is committed when the field is left after an edit.
    void EditText(const TPropertyGridRow& row, const std::string& current,
                  const std::function<TDesignResult(const std::string&)>& commit);
    void PickFrom(const TPropertyGridRow& row, const std::vector<std::string>& choices,
                  const std::string& none);
    // A list beside a field: picking a choice sets it.
    void ChoiceList(const char* id, const TPropertyGridRow& row);
    void EditColour(const TPropertyGridRow& row);
    void EditBitmap(const TPropertyGridRow& row);
    void EditMethod(const TPropertyGridRow& row);
    void Commit(const std::string& path, const TDesignResult& result);

    TDesignerContext& FContext;
    TFilePrompts& FPrompts;
    std::array<std::vector<TPropertyGridRow>, 2> FRows;
    std::array<std::uint64_t, 2> FRowsGeneration{~0ull, ~0ull};
    std::string FEditPath; // the text field being edited, and its text
    std::string FEditText;
    std::string FErrorPath; // the last refusal, shown under its row
    std::string FError;
    float FPicked[3] = {0, 0, 0};
    std::map<std::string, TThumbnail> FThumbnails;
    std::string FFilter;
};
