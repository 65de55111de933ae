// SPDX-License-Identifier: MIT
#include "hosts/designer/PalettePanel.h"

namespace {

// Shows the session's component classes as tabbed rows of buttons and passes clicks back as the
// chosen class. The constructor copies the palette once and makes a texture for each bitmap; Draw
// and BitmapOf then work from that copy. Which class is chosen is not stored here but asked of the
// session each frame.
constexpr float kButtonSide = 28;

} // namespace

TPalettePanel::TPalettePanel(TDesignerContext& context, std::vector<std::string> packageErrors)
    : FContext(context), FPackageErrors(std::move(packageErrors)) {
    for (TPalettePageEntries& page : FContext.Session.Palette()) {
        TPage& shown = FPages.emplace_back();
        shown.Name = page.Name;
        for (TPaletteEntry& entry : page.Classes)
            shown.Classes.push_back({entry.ClassName, entry.Hint,
                                     MakeImageTexture(FContext.Renderer, entry.Bitmap),
                                     entry.Bitmap.Width, entry.Bitmap.Height});
    }
}

// Adds up what Draw lays out: the tab row, one button row with its padding, the window's padding,
// one gap and a text line per package error. At scale 2 the button row counts 56 pixels before
// padding.
float TPalettePanel::Height() const {
    const ImGuiStyle& style = ImGui::GetStyle();
    return ImGui::GetFrameHeightWithSpacing() + kButtonSide * FContext.Scale +
           2 * style.FramePadding.y + 2 * style.WindowPadding.y + style.ItemSpacing.y +
           static_cast<float>(FPackageErrors.size()) * ImGui::GetTextLineHeightWithSpacing();
}

// Gives the size in unscaled bitmap pixels. The panel keeps ownership of the texture, so the ID
// must not outlive it.
TPaletteBitmap TPalettePanel::BitmapOf(const std::string& className) const {
    for (const TPage& page : FPages)
        for (const TClassButton& button : page.Classes)
            if (button.ClassName == className && button.Bitmap)
                return {TextureId(button.Bitmap), button.Width, button.Height};
    return {};
}

void TPalettePanel::Draw() {
    TDesignSession& session = FContext.Session;
    // Read once before the buttons, so a click shows in the highlight from the next frame on.
    const std::string chosen = session.ChosenClass();
    if (ImGui::BeginTabBar("pages")) {
        for (const TPage& page : FPages) {
            // True only for the tab in front, so one page's buttons are drawn and EndTabItem is
            // called for that page alone.
            if (!ImGui::BeginTabItem(page.Name.c_str())) continue;
            // The pointer: choosing no class goes back to selecting.
            const float scale = FContext.Scale;
            if (ImGui::Selectable("Pointer", chosen.empty(), 0,
                                  ImVec2(52 * scale, kButtonSide * scale)))
                session.ChooseClass("");
            FContext.Layout.Item("palette:pointer");
            ImGui::SameLine();
            for (const TClassButton& button : page.Classes) {
                ImGui::PushID(button.ClassName.c_str());
                const bool isChosen = chosen == button.ClassName;
                // The colour is pushed and popped under the same stored flag, which keeps ImGui's
                // style stack balanced.
                if (isChosen)
                    ImGui::PushStyleColor(ImGuiCol_Button,
                                          ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
                bool pressed;
                if (button.Bitmap)
                    pressed = ImGui::ImageButton(TextureId(button.Bitmap),
                                                 ImVec2(static_cast<float>(button.Width) * scale,
                                                        static_cast<float>(button.Height) * scale));
                else
                    pressed = ImGui::Button(button.ClassName.c_str());
                if (isChosen) ImGui::PopStyleColor();
                FContext.Layout.Item("palette:" + button.ClassName);
                if (ImGui::IsItemHovered()) {
                    ImGui::SetTooltip("%s", button.Hint.c_str());
                    FContext.Layout.Item("hint:" + button.ClassName);
                }
                // Pressing the chosen class again passes an empty name, which drops the choice
                // just as the pointer entry does.
                if (pressed) FContext.Carry(session.ChooseClass(isChosen ? "" : button.ClassName));
                ImGui::PopID();
                ImGui::SameLine();
            }
            // Ends the row that the last SameLine left open.
            ImGui::NewLine();
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    for (const std::string& error : FPackageErrors)
        ImGui::TextColored(ImVec4(0.75f, 0, 0, 1), "not loaded: %s", error.c_str());
}
