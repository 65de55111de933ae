// SPDX-License-Identifier: MIT
#include "hosts/designer/FilePrompts.h"

#include <fstream>
#include <imgui_stdlib.h>

namespace {

// Binary form files start with their signature; anything else is taken as text.
TDesignFormat FormatOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[4] = {};
    in.read(signature, sizeof signature);
    // A missing file or one shorter than four bytes leaves zeros in the buffer, so it counts as
    // text as well.
    return std::string(signature, 4) == "TPF0" ? TDesignFormat::Binary : TDesignFormat::Text;
}

void ReportItem(TDesignerContext& context, const std::string& name) {
    context.Layout.Item(name);
}

} // namespace

// ImGui also identifies the popup by this title, so a change of prompt, say from the unsaved
// question to Save As, opens another popup. None never gets here, as Draw returns before asking.
const char* TFilePrompts::Title() const {
    switch (FPrompt) {
    case TPrompt::Unsaved:
        return "Unsaved changes";
    case TPrompt::Open:
        return "Open form";
    case TPrompt::SaveAs:
        return "Save form as";
    default:
        return "Load picture";
    }
}

TFilePrompts::TFilePrompts(TDesignerContext& context, std::function<void()> quit,
                           std::function<void(const std::string&)> used)
    : FContext(context), FQuit(std::move(quit)), FUsed(std::move(used)) {
    if (!FContext.Session.FileName().empty()) FFormat = FormatOfFile(FContext.Session.FileName());
}

// Sets the state alone; the next Draw opens the popup. It replaces whatever prompt was set and
// clears FError, so a caller with an error to show must set it afterwards, as DrawUnsaved does.
void TFilePrompts::Ask(TPrompt prompt, std::string path) {
    FPrompt = prompt;
    FOpenNow = true;
    FPath = std::move(path);
    FError.clear();
}

void TFilePrompts::Request(TAction action) {
    // A request made while a prompt is open is dropped, so it cannot overwrite the action already
    // waiting in FPending.
    if (FPrompt != TPrompt::None) return;
    if (FContext.Session.Modified()) {
        FPending = action;
        Ask(TPrompt::Unsaved, {});
        return;
    }
    Carry(action);
}

void TFilePrompts::RequestFile(const std::string& path) {
    if (FPrompt != TPrompt::None) return;
    // Kept in a field because the opening may wait for the unsaved question; Carry reads it when
    // the answer is in.
    FFile = path;
    Request(TAction::OpenFile);
}

bool TFilePrompts::OpenFile(const std::string& path) {
    const TDesignResult opened = FContext.Session.Open(path);
    FContext.Carry(opened, "opened " + path);
    if (!opened) return false;
    FFormat = FormatOfFile(path);
    FUsed(path);
    return true;
}

bool TFilePrompts::MayClose() {
    if (!FContext.Session.Modified()) return true;
    Request(TAction::Close);
    return false;
}

void TFilePrompts::Carry(TAction action) {
    // Cleared first, or the next successful save would carry the action out again. The action came
    // by value, so callers may pass *FPending.
    FPending.reset();
    switch (action) {
    case TAction::New:
        if (FContext.Carry(FContext.Session.New(), "new form")) FFormat = TDesignFormat::Text;
        return;
    case TAction::Open:
        Ask(TPrompt::Open, FContext.Session.FileName());
        return;
    case TAction::OpenFile:
        OpenFile(FFile);
        return;
    case TAction::Close:
        FQuit();
        return;
    }
}

void TFilePrompts::Save() {
    const std::string file = FContext.Session.FileName();
    if (file.empty())
        SaveAs();
    else
        SaveTo(file, FFormat);
}

void TFilePrompts::SaveAs() {
    if (FPrompt != TPrompt::None) return;
    FSaveFormat = FFormat == TDesignFormat::Binary ? 1 : 0;
    const std::string file = FContext.Session.FileName();
    Ask(TPrompt::SaveAs, file.empty() ? "Unit1.dfm" : file);
}

void TFilePrompts::LoadPicture(const std::string& propertyPath) {
    if (FPrompt != TPrompt::None) return;
    FPictureProperty = propertyPath;
    Ask(TPrompt::Picture, {});
}

bool TFilePrompts::SaveTo(const std::string& path, TDesignFormat format) {
    const TDesignResult saved = FContext.Session.Save(path, format);
    FContext.Carry(saved, "saved " + path);
    // A failed save returns before FFormat, FUsed and FPending are reached, so a waiting action
    // stays for another try.
    if (!saved) {
        FError = saved.Error;
        return false;
    }
    FFormat = format;
    FUsed(path);
    // A question about unsaved changes was answered with Save: what waited goes on.
    if (FPending) Carry(*FPending);
    return true;
}

bool TFilePrompts::Confirm() {
    TDesignSession& session = FContext.Session;
    switch (FPrompt) {
    case TPrompt::Open:
        if (OpenFile(FPath)) return true;
        // OpenFile returns just a bool, its result having gone to FContext.Carry, so the message
        // is read from the context's status.
        FError = FContext.Status;
        return false;
    case TPrompt::SaveAs:
        return SaveTo(FPath, FSaveFormat == 1 ? TDesignFormat::Binary : TDesignFormat::Text);
    case TPrompt::Picture: {
        const TDesignResult loaded = session.LoadBitmap(FPictureProperty, FPath);
        FContext.Carry(loaded, FPictureProperty + " loaded from " + FPath);
        if (!loaded) FError = loaded.Error;
        return loaded.Ok;
    }
    default:
        return true;
    }
}

void TFilePrompts::Draw() {
    if (FPrompt == TPrompt::None) return;
    const char* title = Title();
    // OpenPopup is called one time for each Ask; repeating it every frame would bring back a popup
    // that has been closed.
    if (FOpenNow) {
        ImGui::OpenPopup(title);
        FOpenNow = false;
    }
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // ImGui no longer has the popup open, so the prompt ends with it; left set, it would make
        // Request, SaveAs and LoadPicture refuse from then on.
        FPrompt = TPrompt::None;
        return;
    }
    if (FPrompt == TPrompt::Unsaved)
        DrawUnsaved();
    else
        DrawPathPrompt();
    ImGui::EndPopup();
}

void TFilePrompts::DrawUnsaved() {
    const std::string file = FContext.Session.FileName();
    ImGui::Text("%s has unsaved changes.", file.empty() ? "The form" : file.c_str());
    if (!FError.empty()) ImGui::TextColored(ImVec4(0.75f, 0, 0, 1), "%s", FError.c_str());
    const auto close = [this] {
        FPrompt = TPrompt::None;
        ImGui::CloseCurrentPopup();
    };
    if (ImGui::Button("Save")) {
        // Must precede the save: SaveTo may carry out a waiting Open, whose Ask sets a new prompt
        // that a later close would wipe out.
        close();
        if (file.empty()) {
            // The pending action waits for Save As.
            FSaveFormat = 0;
            Ask(TPrompt::SaveAs, "Unit1.dfm");
        } else if (!SaveTo(file, FFormat)) {
            // close has already cleared the prompt, so the question is put again, with the error
            // set after Ask has emptied it. FPending still holds, since the failed SaveTo never
            // reached Carry.
            Ask(TPrompt::Unsaved, {});
            FError = FContext.Status;
        }
    }
    ReportItem(FContext, "button:Save");
    ImGui::SameLine();
    if (ImGui::Button("Discard")) {
        close();
        if (FPending) Carry(*FPending);
    }
    ReportItem(FContext, "button:Discard");
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
        close();
        // Otherwise a later plain Save would carry out the abandoned action, since SaveTo runs
        // whatever is still pending.
        FPending.reset();
    }
    ReportItem(FContext, "button:Cancel");
}

void TFilePrompts::DrawPathPrompt() {
    ImGui::TextUnformatted(FPrompt == TPrompt::Picture ? "A BMP or PNG file:" : "File:");
    if (ImGui::IsWindowAppearing() || FRefocus) ImGui::SetKeyboardFocusHere();
    FRefocus = false;
    ImGui::SetNextItemWidth(420 * FContext.Scale);
    const bool entered = ImGui::InputText("##path", &FPath, ImGuiInputTextFlags_EnterReturnsTrue);
    ReportItem(FContext, "prompt:path");
    if (FPrompt == TPrompt::SaveAs) {
        ImGui::RadioButton("text", &FSaveFormat, 0);
        ReportItem(FContext, "button:text");
        ImGui::SameLine();
        ImGui::RadioButton("binary", &FSaveFormat, 1);
        ReportItem(FContext, "button:binary");
    }
    if (!FError.empty()) ImGui::TextColored(ImVec4(0.75f, 0, 0, 1), "%s", FError.c_str());
    const bool ok = ImGui::Button("OK");
    ReportItem(FContext, "button:OK");
    ImGui::SameLine();
    const bool cancel =
        ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
    ReportItem(FContext, "button:Cancel");
    // An empty path counts as no entry: Confirm is not called and the prompt stays. A failed
    // Confirm also falls through to the branches below, where Enter, unlike a click on OK, gives
    // the field the focus again.
    if ((ok || entered) && !FPath.empty() && Confirm()) {
        FPrompt = TPrompt::None;
        ImGui::CloseCurrentPopup();
    } else if (cancel) {
        FPrompt = TPrompt::None;
        FPending.reset();
        ImGui::CloseCurrentPopup();
    } else if (entered) {
        // The field keeps the keys for another try.
        FRefocus = true;
    }
}
