// SPDX-License-Identifier: MIT
#include "hosts/designer/LayoutReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Collects one text line per widget through a frame and replaces the report file when the text
// differs from what was last written. Item and Rect append to FFrame, and EndFrame adds the active
// widget's line, empties both buffers and writes. Item reads ImGui's last item, so it has to come
// right after the widget it names.
std::string Line(const std::string& name, const ImVec2& min, const ImVec2& max) {
    std::string word = name;
    std::replace(word.begin(), word.end(), ' ', '_');
    const auto whole = [](float v) { return std::to_string(std::lround(v)); };
    return word + " " + whole(min.x) + " " + whole(min.y) + " " + whole(max.x - min.x) + " " +
           whole(max.y - min.y) + "\n";
}

} // namespace

TLayoutReport TLayoutReport::FromEnvironment() {
    const char* path = std::getenv("ZARN_DESIGNER_LAYOUT");
    return TLayoutReport(path ? path : "");
}

void TLayoutReport::Item(const std::string& name) {
    if (!Enabled()) return;
    const std::string line = Line(name, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    FFrame += line;
    // Kept apart from the frame's text so that it comes last; a later active item replaces it.
    if (ImGui::IsItemActive()) FActive = "active:" + line;
}

void TLayoutReport::Rect(const std::string& name, const ImVec2& min, const ImVec2& max) {
    if (Enabled()) FFrame += Line(name, min, max);
}

void TLayoutReport::EndFrame() {
    if (!Enabled()) return;
    std::string frame = std::move(FFrame) + FActive;
    FFrame.clear();
    FActive.clear();
    if (frame == FWritten) return;
    // A reader sees the whole of one frame or of the one before.
    const std::string temporary = FPath + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << frame;
        if (!out) return;
    }
    // FWritten changes only once the rename succeeds, so after a failure the next frame tries
    // again.
    if (std::rename(temporary.c_str(), FPath.c_str()) == 0) FWritten = std::move(frame);
}

bool ReportedMenuItem(TLayoutReport& layout, const char* label, const char* shortcut, bool selected,
                      bool enabled) {
    const bool chosen = ImGui::MenuItem(label, shortcut, selected, enabled);
    layout.Item(std::string("item:") + label);
    return chosen;
}
