#include "hosts/designer/FormTextPanel.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <sstream>
#include <string>

namespace {

std::string LineOf(const std::string& text, int line) {
    std::istringstream lines(text);
    std::string found;
    for (int i = 0; i < line && std::getline(lines, found); ++i) {
    }
    return found;
}

} // namespace

void TFormTextPanel::Refresh() {
    // Shown with plain line feeds: ImGui's editor keeps a carriage return as a character of its
    // own, after which typed text would start a line the reader counts and the person does not
    // see. The reader takes either line end.
    FText = FContext.Session.FormText();
    std::erase(FText, '\r');
    FGeneration = FContext.Generation;
}

void TFormTextPanel::Draw(bool live) {
    if (!FEdited && live && FGeneration != FContext.Generation) Refresh();
    const bool apply = ImGui::Button("Apply");
    FContext.Layout.Item("button:Apply");
    ImGui::SameLine();
    const bool revert = ImGui::Button("Revert");
    FContext.Layout.Item("button:Revert");
    ImGui::SameLine();
    if (!FError.empty())
        ImGui::TextColored(ImVec4(0.75f, 0, 0, 1), "%s  |  %s", FError.c_str(), FErrorLine.c_str());
    else
        ImGui::TextDisabled("%s", FEdited ? "edited: Apply makes it the form" : "live");
    if (ImGui::InputTextMultiline("##text", &FText, ImVec2(-FLT_MIN, -FLT_MIN),
                                  ImGuiInputTextFlags_AllowTabInput))
        FEdited = true;
    FContext.Layout.Item("formtext");
    if (apply && FEdited) {
        const TDesignResult applied = FContext.Session.ApplyFormText(FText);
        FContext.Carry(applied, "form text applied");
        FError =
            applied ? std::string() : "line " + std::to_string(applied.Line) + ": " + applied.Error;
        FErrorLine = applied ? std::string() : LineOf(FText, applied.Line);
        if (applied) FEdited = false;
    }
    if (revert) {
        // The field must let go of its own copy of the text.
        ImGui::ClearActiveID();
        FEdited = false;
        FError.clear();
        Refresh();
    }
}
