// SPDX-License-Identifier: MIT
#pragma once
// An opt-in report of where the window's named widgets are, for tools that drive the window
// from outside (the end-to-end test): when ZARN_DESIGNER_LAYOUT names a file, each frame that
// moved, added or removed a widget rewrites that file (whole, by a rename) with one line per
// widget, "NAME X Y W H" in window pixels, in the order drawn, spaces in names written as '_'.
// Names are "palette:CLASS", "hint:CLASS" (the palette button whose hint shows), "form",
// "node:NAME" (a row of the structure panel), "filter", "property:PATH" (a property's name),
// "value:PATH" (the value's field), "edit:Glyphs", "choice:VALUE" (an entry of an open list),
// "menu:NAME", "item:NAME" (a menu entry), "button:NAME", "tab:NAME", "prompt:path", "note" (the
// placeholder note), "live:L, T  W x H" (the status line while dragging), "stale" (the form
// text panel's warning), "glyph:SLOT:letter|load|clear|file|use", "glyph:preview",
// "glyphs:OK|Cancel"; the widget that holds the pointer or the keys comes once more as
// "active:NAME" (a field takes typing from the frame after it appeared on).
#include <imgui.h>
#include <string>

class TLayoutReport {
public:
    // Reports to the file ZARN_DESIGNER_LAYOUT names; does nothing when it names none.
    static TLayoutReport FromEnvironment();
    explicit TLayoutReport(std::string path) : FPath(std::move(path)) {}

    bool Enabled() const { return !FPath.empty(); }
    // The last ImGui item drawn.
    void Item(const std::string& name);
    void Rect(const std::string& name, const ImVec2& min, const ImVec2& max);
    // Writes the frame's widgets if they differ from those written last.
    void EndFrame();

private:
    std::string FPath;
    std::string FFrame;
    std::string FActive;
    std::string FWritten;
};

// An ImGui menu entry, reported as "item:LABEL"; true when it was chosen.
bool ReportedMenuItem(TLayoutReport& layout, const char* label, const char* shortcut = nullptr,
                      bool selected = false, bool enabled = true);
