#include "hosts/designer/LayoutReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

TLayoutReport TLayoutReport::FromEnvironment() {
    const char* path = std::getenv("ZARN_DESIGNER_LAYOUT");
    return TLayoutReport(path ? path : "");
}

void TLayoutReport::Item(const std::string& name) {
    if (Enabled()) Rect(name, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

void TLayoutReport::Rect(const std::string& name, const ImVec2& min, const ImVec2& max) {
    if (!Enabled()) return;
    std::string word = name;
    std::replace(word.begin(), word.end(), ' ', '_');
    const auto whole = [](float v) { return static_cast<long>(std::lround(v)); };
    FFrame += word + " " + std::to_string(whole(min.x)) + " " + std::to_string(whole(min.y)) +
              " " + std::to_string(whole(max.x - min.x)) + " " +
              std::to_string(whole(max.y - min.y)) + "\n";
}

void TLayoutReport::EndFrame() {
    if (!Enabled()) return;
    std::string frame = std::move(FFrame);
    FFrame.clear();
    if (frame == FWritten) return;
    // A reader sees the whole of one frame or of the one before.
    const std::string temporary = FPath + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << frame;
        if (!out) return;
    }
    if (std::rename(temporary.c_str(), FPath.c_str()) == 0) FWritten = std::move(frame);
}
