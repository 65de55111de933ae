// SPDX-License-Identifier: MIT
#include "hosts/designer/GlyphEditor.h"

#include <imgui_stdlib.h>

namespace {

// Edits a working copy of a button's glyph slots in a modal popup and hands it to the session only
// on OK. Open fills the slots from the session and requests the popup, which Draw then opens and
// redraws each frame. Every edit in DrawSlot goes into that slot's Change and through Changed,
// which asks the session for a preview of all the slots' changes together. A refused edit is
// rolled back in its own slot alone, and its reason stays in FError until a preview succeeds or
// another error replaces it.
constexpr const char* kTitle = "Glyphs";
constexpr float kThumbnailSide = 40;

const char* SlotName(TGlyphSlot slot) {
    switch (slot) {
    case TGlyphSlot::Top:
        return "Top";
    case TGlyphSlot::Left:
        return "Left";
    case TGlyphSlot::Center:
        return "Centre";
    case TGlyphSlot::Right:
        return "Right";
    case TGlyphSlot::Bottom:
        return "Bottom";
    }
    return "";
}

// The first character of what was typed: a slot shows one.
std::string FirstCharacter(const std::string& text) {
    // An emptied field stays empty, so the substring below starts from at least one byte.
    if (text.empty()) return text;
    std::size_t length = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the character runs on while they follow.
    // For "éa", bytes C3 A9 61, length goes from 1 to 2 and stops at 61.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

} // namespace

void TGlyphEditor::Open(bool quiet) {
    std::vector<TGlyphSlotView> slots;
    const TDesignResult result = FContext.Session.GlyphSlots(slots);
    if (!result) {
        if (!quiet) FContext.Carry(result);
        return;
    }
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < FSlots.size() && i < slots.size(); ++i) {
        TSlot& slot = FSlots[i];
        // Drops what an earlier opening left behind: its change, the typed file name and an open
        // file field.
        slot = {};
        slot.View = std::move(slots[i]);
        slot.Change.Slot = slot.View.Slot;
        slot.Letter = slot.View.Letter;
        slot.Picture = MakeImageTexture(FContext.Renderer, slot.View.Glyph);
    }
    FError.clear();
    FOpenNow = true;
    FOpen = true;
    // Nothing has been edited yet, so this only fetches the first preview; the change serves as
    // its own earlier state, and a refusal puts back the same value.
    Changed(FSlots[0], FSlots[0].Change);
}

// The caller must copy before ahead of its edit, as it is the only way back. On a refusal the last
// good preview stays in place.
void TGlyphEditor::Changed(TSlot& slot, const TGlyphSlotChange& before) {
    std::vector<TGlyphSlotChange> changes;
    for (const TSlot& s : FSlots)
        changes.push_back(s.Change);
    TDesignImage image;
    const TDesignResult result = FContext.Session.GlyphPreview(changes, image);
    if (!result) {
        FError = result.Error;
        slot.Change = before;
        // The field returns to the last accepted letter. With "A" on the button, "B" accepted and
        // "C" refused it shows "B"; had nothing been typed before "C", it would show "A".
        slot.Letter = before.SetLetter ? before.Letter : slot.View.Letter;
        return;
    }
    FError.clear();
    FPreview = MakeImageTexture(FContext.Renderer, image);
    FPreviewWidth = image.Width;
    FPreviewHeight = image.Height;
}

// Must run between BeginPopupModal and EndPopup, since ImGui closes the popup being drawn at that
// moment.
void TGlyphEditor::Close() {
    FOpen = false;
    ImGui::CloseCurrentPopup();
}

void TGlyphEditor::DrawSlot(TSlot& slot) {
    const char* name = SlotName(slot.View.Slot);
    const std::string id = std::string("glyph:") + name + ":";
    // The slots use the same widget labels, so the slot's name on the ID stack keeps their widgets
    // apart.
    ImGui::PushID(name);
    ImGui::TextUnformatted(name);
    // Copied before any widget below can alter the change, so that Changed can undo this frame's
    // edit.
    const TGlyphSlotChange before = slot.Change;
    if (slot.Change.Glyph == TGlyphSlotChange::Load)
        ImGui::TextWrapped("%s", slot.Change.File.c_str());
    else if (slot.Change.Glyph == TGlyphSlotChange::Keep && slot.Picture)
        ImGui::Image(TextureId(slot.Picture), ImVec2(kThumbnailSide, kThumbnailSide));
    else
        ImGui::TextDisabled("(no picture)");
    ImGui::SetNextItemWidth(ImGui::GetFrameHeight() * 1.5f);
    if (ImGui::InputText("##letter", &slot.Letter)) {
        slot.Letter = FirstCharacter(slot.Letter);
        // Marks the letter as edited even when the field was emptied, which tells removing the
        // letter from leaving it alone.
        slot.Change.SetLetter = true;
        slot.Change.Letter = slot.Letter;
        Changed(slot, before);
    }
    FContext.Layout.Item(id + "letter");
    // Only shows or hides the file field; the slot's change stays as it is until a name is
    // entered.
    if (ImGui::SmallButton("Load...")) slot.Loading = !slot.Loading;
    FContext.Layout.Item(id + "load");
    ImGui::SameLine();
    if (ImGui::SmallButton("Clear")) {
        slot.Change.Glyph = TGlyphSlotChange::Clear;
        slot.Change.File.clear();
        Changed(slot, before);
    }
    FContext.Layout.Item(id + "clear");
    if (slot.Loading) {
        ImGui::SetNextItemWidth(160 * FContext.Scale);
        const bool entered = ImGui::InputTextWithHint("##file", "BMP or PNG file", &slot.File,
                                                      ImGuiInputTextFlags_EnterReturnsTrue);
        FContext.Layout.Item(id + "file");
        ImGui::SameLine();
        const bool use = ImGui::SmallButton("Use");
        FContext.Layout.Item(id + "use");
        // Enter and the button do the same, and an empty name does nothing. The field closes even
        // if the session then refuses the file, but the typed name remains for the next try.
        if ((entered || use) && !slot.File.empty()) {
            slot.Change.Glyph = TGlyphSlotChange::Load;
            slot.Change.File = slot.File;
            slot.Loading = false;
            Changed(slot, before);
        }
    }
    ImGui::PopID();
}

void TGlyphEditor::DrawPreview() {
    if (FPreview)
        ImGui::Image(TextureId(FPreview),
                     ImVec2(static_cast<float>(FPreviewWidth), static_cast<float>(FPreviewHeight)));
    else
        ImGui::Dummy(ImVec2(kThumbnailSide, kThumbnailSide));
    FContext.Layout.Item("glyph:preview");
}

void TGlyphEditor::Draw() {
    if (!FOpen) return;
    // ImGui ties a popup to the ID stack where it is opened, so Open only sets a flag and the
    // popup is opened here, beside its BeginPopupModal.
    if (FOpenNow) {
        ImGui::OpenPopup(kTitle);
        FOpenNow = false;
    }
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    // False when ImGui no longer has the popup open; FOpen follows it, and EndPopup must not be
    // called then.
    if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        FOpen = false;
        return;
    }
    const auto slot = [this](TGlyphSlot which) -> TSlot& {
        // The enum's value is the index, so FSlots has to hold the slots in the enum's order.
        return FSlots[static_cast<std::size_t>(which)];
    };
    // As the face lays its slots out: the centre's under the preview.
    if (ImGui::BeginTable("face", 3,
                          ImGuiTableFlags_BordersInner | ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(1);
        DrawSlot(slot(TGlyphSlot::Top));
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        DrawSlot(slot(TGlyphSlot::Left));
        ImGui::TableSetColumnIndex(1);
        DrawPreview();
        DrawSlot(slot(TGlyphSlot::Center));
        ImGui::TableSetColumnIndex(2);
        DrawSlot(slot(TGlyphSlot::Right));
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(1);
        DrawSlot(slot(TGlyphSlot::Bottom));
        ImGui::EndTable();
    }
    if (!FError.empty()) ImGui::TextColored(ImVec4(0.75f, 0, 0, 1), "%s", FError.c_str());
    if (ImGui::Button("OK")) {
        std::vector<TGlyphSlotChange> changes;
        for (const TSlot& s : FSlots)
            changes.push_back(s.Change);
        const TDesignResult changed = FContext.Session.ChangeGlyphs(changes);
        FContext.Carry(changed, "glyphs changed");
        // A refusal leaves the popup open with every edit intact and shows the reason.
        if (changed)
            Close();
        else
            FError = changed.Error;
    }
    FContext.Layout.Item("glyphs:OK");
    ImGui::SameLine();
    // Escape in a field only takes back what it typed.
    const bool escape =
        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) && !ImGui::GetIO().WantTextInput;
    if (ImGui::Button("Cancel") || escape) Close();
    FContext.Layout.Item("glyphs:Cancel");
    ImGui::EndPopup();
}
