// SPDX-License-Identifier: MIT
#include "hosts/designer/FormTextPanel.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <sstream>
#include <string>

namespace {

// Shows the form's text in an editor and hands edits back to the session. Draw first refreshes
// untouched text when the context's generation has moved, then draws the buttons, a state message
// and the editor, and acts on the buttons last. Once the person types, refreshing stops and the
// draft is checked against the session instead, until an accepted Apply or a Reload ends the edit.
std::string LineOf(const std::string& text, int line) {
    std::istringstream lines(text);
    std::string found;
    for (int i = 0; i < line && std::getline(lines, found); ++i) {
    }
    return found;
}

} // namespace

void TFormTextPanel::Reload() {
    FDraft.Reload(FContext.Session);
    FGeneration = FContext.Generation;
    FStale = false;
}

void TFormTextPanel::Apply() {
    const std::string text = FDraft.Text();
    const TDesignResult applied = FDraft.Apply(FContext.Session);
    FContext.Carry(applied, "form text applied");
    FError.clear();
    FErrorLine.clear();
    if (applied) {
        // The draft reloaded itself on success; taking the generation here spares Draw a second
        // reload.
        FGeneration = FContext.Generation;
    } else if (applied.Line > 0) {
        FError = "line " + std::to_string(applied.Line) + ": " + applied.Error;
        FErrorLine = LineOf(text, applied.Line);
    }
}

void TFormTextPanel::Draw(bool live) {
    TDesignSession& session = FContext.Session;
    // FGeneration starts at the largest value, so the first live Draw loads the text.
    if (!FDraft.Edited() && live && FGeneration != FContext.Generation) Reload();
    if (FDraft.Edited() && live) FStale = FDraft.Stale(session);
    const bool apply = ImGui::Button("Apply");
    FContext.Layout.Item("button:Apply");
    ImGui::SameLine();
    const bool reload = ImGui::Button("Reload");
    FContext.Layout.Item("button:Reload");
    ImGui::SameLine();
    const ImVec4 red(0.75f, 0, 0, 1);
    if (FStale) {
        ImGui::TextColored(red, "the form changed since this text was edited: Reload");
        FContext.Layout.Item("stale");
    } else if (!FError.empty()) {
        ImGui::TextColored(red, "%s  |  %s", FError.c_str(), FErrorLine.c_str());
    } else {
        ImGui::TextDisabled("%s", FDraft.Edited() ? "edited: Apply makes it the form" : "live");
    }
    if (ImGui::InputTextMultiline("##text", &FDraft.Text(), ImVec2(-FLT_MIN, -FLT_MIN),
                                  ImGuiInputTextFlags_AllowTabInput))
        FDraft.MarkEdited();
    FContext.Layout.Item("formtext");
    // Done after the editor has run, so that an edit it stores in this frame is applied too.
    if (apply && FDraft.Edited()) Apply();
    if (reload) {
        // The field must let go of its own copy of the text.
        ImGui::ClearActiveID();
        FError.clear();
        Reload();
    }
}
