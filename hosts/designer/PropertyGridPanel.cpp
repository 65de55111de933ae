// SPDX-License-Identifier: MIT
#include "hosts/designer/PropertyGridPanel.h"

#include "hosts/designer/PropertyFilter.h"
#include "platform/graphics/Color.h"

#include <charconv>
#include <cstdio>
#include <imgui_internal.h>
#include <imgui_stdlib.h>
#include <optional>

namespace {

// Draws the selection's properties or events as a filtered two-column table and turns edits into
// calls on the design session. Draw shows the tabs, DrawRows takes a page's rows from the cache
// that Rows refills when the context's generation changes, and DrawValue chooses an editor by the
// row's kind. Edits made here end in Commit, which passes the result on and keeps a refusal for
// DrawRows to show; loading a picture is left to the file prompts. Text being typed lives in
// FEditPath and FEditText, because the fields are otherwise filled from the rows again each frame.
constexpr float kIndent = 12;
constexpr float kThumbnailSide = 32;
const ImVec4 kErrorColour(0.75f, 0, 0, 1);

// A colour value as the form text writes it ($00BBGGRR, a decimal number or a colour name) as
// the 0x00BBGGRR drawn for it: names through this program's copy of the platform's table.
std::optional<std::uint32_t> ColourValue(const std::string& value) {
    TColor colour = 0;
    if (IdentToColor(value, colour)) return ColorToRGB(colour);
    std::uint32_t number = 0;
    // A lone "$" is not taken as hex; it goes to the decimal parse, which rejects it.
    const bool hex = value.size() > 1 && value[0] == '$';
    const char* first = value.data() + (hex ? 1 : 0);
    const char* last = value.data() + value.size();
    const auto [end, ec] = std::from_chars(first, last, number, hex ? 16 : 10);
    // The whole text must be a number of at most 24 bits: "12x" stops short of the end and
    // "$FF000005" has its top byte set, so neither gives a colour, while "$00FF0000" gives full
    // blue.
    if (value.empty() || ec != std::errc() || end != last || (number >> 24)) return std::nullopt;
    return number;
}

// Expects channels from 0 to 1 in red, green, blue order and writes them in reverse, rounding to
// the nearest step: {1, 0.5, 0} becomes 255, 128, 0 and so "$000080FF".
std::string ColourText(const float rgb[3]) {
    const auto channel = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "$00%02X%02X%02X", channel(rgb[2]), channel(rgb[1]),
                  channel(rgb[0]));
    return text;
}

// Test mode makes every row read-only, whatever the row itself says.
bool Writable(const TPropertyGridRow& row, TDesignSession& session) {
    return !row.ReadOnly && !session.Testing();
}

} // namespace

// Each page has its own slot and generation, so opening one tab does not refill the other. The
// reference points into the cache and its rows are replaced by the next refill, so a caller that
// edits while looping needs a copy.
const std::vector<TPropertyGridRow>& TPropertyGridPanel::Rows(TPropertyGridPage page) {
    const std::size_t i = page == TPropertyGridPage::Properties ? 0 : 1;
    if (FRowsGeneration[i] != FContext.Generation) {
        FRows[i] = FContext.Session.PropertyGridRows(page);
        FRowsGeneration[i] = FContext.Generation;
    }
    return FRows[i];
}

void TPropertyGridPanel::Draw() {
    TDesignSession& session = FContext.Session;
    const TSelectionView selection = session.Selection();
    if (selection.Form) {
        std::string name;
        // The form's name comes from its Name row, so the Properties rows are fetched here even
        // while the Events tab is open.
        for (const TPropertyGridRow& row : Rows(TPropertyGridPage::Properties))
            if (row.Path == "Name") name = row.Text;
        ImGui::Text("%s (the form)", name.c_str());
    } else if (selection.Names.size() == 1) {
        ImGui::TextUnformatted(selection.Names.front().c_str());
    } else {
        ImGui::Text("%zu components", selection.Names.size());
    }
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##filter", "filter: a name or a path", &FFilter);
    FContext.Layout.Item("filter");
    // ImGui wants the End call of a tab bar, tab item or table only when its Begin returned true,
    // hence the early exits here and in DrawRows.
    if (!ImGui::BeginTabBar("grid")) return;
    for (const auto& [page, name] : {std::pair{TPropertyGridPage::Properties, "Properties"},
                                     std::pair{TPropertyGridPage::Events, "Events"}}) {
        const bool open = ImGui::BeginTabItem(name);
        FContext.Layout.Item(std::string("tab:") + name);
        if (!open) continue;
        DrawRows(page);
        ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
}

void TPropertyGridPanel::DrawRows(TPropertyGridPage page) {
    const ImGuiTableFlags flags = ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_RowBg |
                                  ImGuiTableFlags_Resizable | ImGuiTableFlags_ScrollY;
    if (!ImGui::BeginTable("rows", 2, flags)) return;
    ImGui::TableSetupScrollFreeze(0, 0);
    ImGui::TableSetupColumn("Property", ImGuiTableColumnFlags_WidthFixed, 140 * FContext.Scale);
    ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthStretch);
    // Copied: an edit below asks for new rows, which would pull the old ones away.
    const std::vector<TPropertyGridRow> rows = Rows(page);
    const std::vector<bool> matching = RowsMatching(rows, FFilter);
    // Rows below a collapsed set or class are skipped down to the next row of its level.
    int collapsedDepth = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPropertyGridRow& row = rows[i];
        if (!matching[i]) continue;
        // With a row of depth 1 collapsed, rows of depth 2 and 3 are passed over until one of
        // depth 1 or 0 comes, which ends the collapse.
        if (collapsedDepth >= 0 && row.Depth > collapsedDepth) continue;
        collapsedDepth = -1;
        // The editors reuse labels such as "##v" in each row; the path in the ID stack keeps their
        // ImGui state apart.
        ImGui::PushID(row.Path.c_str());
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        // The extra 1 keeps the amount from being zero at depth 0, which ImGui would read as its
        // default indent. The Unindent below has to repeat the same sum.
        ImGui::Indent(kIndent * FContext.Scale * static_cast<float>(row.Depth) + 1);
        if (row.HasChildren) {
            // What the filter found below is shown.
            if (!FFilter.empty()) ImGui::SetNextItemOpen(true);
            const bool expanded =
                ImGui::TreeNodeEx(row.Name.c_str(), ImGuiTreeNodeFlags_NoTreePushOnOpen |
                                                        ImGuiTreeNodeFlags_SpanFullWidth);
            if (!expanded) collapsedDepth = row.Depth;
        } else {
            ImGui::TextUnformatted(row.Name.c_str());
        }
        FContext.Layout.Item("property:" + row.Path);
        if (row.Path == "Glyphs" && ImGui::IsItemHovered() &&
            ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
            FContext.GlyphEditorWanted = true;
        // Double-clicking an event's name binds it to the method name designers make.
        if (row.Kind == TPropertyGridKind::Method && ImGui::IsItemHovered() &&
            ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) && row.Value.empty())
            Commit(row.Path, FContext.Session.BindDefaultEvent(row.Path));
        ImGui::Unindent(kIndent * FContext.Scale * static_cast<float>(row.Depth) + 1);
        ImGui::TableSetColumnIndex(1);
        ImGui::SetNextItemWidth(-FLT_MIN);
        DrawValue(row);
        if (FErrorPath == row.Path && !FError.empty()) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(1);
            ImGui::PushTextWrapPos(0);
            ImGui::TextColored(kErrorColour, "%s", FError.c_str());
            ImGui::PopTextWrapPos();
        }
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// The session has already been called by the time this runs; only its result arrives. There is
// room for one refusal in the whole panel: a later success on any row clears it, and a later
// refusal replaces it.
void TPropertyGridPanel::Commit(const std::string& path, const TDesignResult& result) {
    FContext.Carry(result, path + " set");
    FErrorPath = result ? std::string() : path;
    FError = result ? std::string() : result.Error;
}

void TPropertyGridPanel::DrawValue(const TPropertyGridRow& row) {
    TDesignSession& session = FContext.Session;
    const std::string field = "value:" + row.Path;
    // Bitmaps pass even when read-only, because EditBitmap still draws the thumbnail and makes the
    // Writable test itself before offering its buttons.
    if (!Writable(row, session) && row.Kind != TPropertyGridKind::Bitmap) {
        ImGui::TextDisabled("%s", row.Mixed ? "" : row.Value.c_str());
        FContext.Layout.Item(field);
        return;
    }
    switch (row.Kind) {
    case TPropertyGridKind::Integer:
        EditText(row, row.Value,
                 [&](const std::string& v) { return session.SetProperty(row.Path, v); });
        break;
    case TPropertyGridKind::String:
        // Strings are shown from Text and set through SetStringProperty, where the other text
        // fields pair Value with SetProperty. Source and setter have to be changed together.
        EditText(row, row.Text,
                 [&](const std::string& v) { return session.SetStringProperty(row.Path, v); });
        break;
    case TPropertyGridKind::Boolean:
    case TPropertyGridKind::SetElement: {
        // Any Value other than "True" shows unticked, so the first click on such a row sends
        // "True".
        bool checked = row.Value == "True";
        if (ImGui::Checkbox("##v", &checked))
            Commit(row.Path, session.SetProperty(row.Path, checked ? "True" : "False"));
        FContext.Layout.Item(field);
        break;
    }
    case TPropertyGridKind::Enumeration:
    case TPropertyGridKind::Cursor:
        // The empty last argument means that no entry for clearing the value is offered; component
        // references below do get one.
        PickFrom(row, row.Choices, {});
        break;
    case TPropertyGridKind::Component:
        PickFrom(row, row.Choices, "(none)");
        break;
    case TPropertyGridKind::Color:
        EditColour(row);
        break;
    case TPropertyGridKind::Bitmap:
        EditBitmap(row);
        break;
    case TPropertyGridKind::Method:
        EditMethod(row);
        break;
    case TPropertyGridKind::Set:
    case TPropertyGridKind::Class:
        ImGui::TextUnformatted(row.Value.c_str());
        FContext.Layout.Item(field);
        if (row.Path == "Glyphs") {
            ImGui::SameLine();
            if (ImGui::SmallButton("Edit...")) FContext.GlyphEditorWanted = true;
            FContext.Layout.Item("edit:Glyphs");
        }
        break;
    }
}

void TPropertyGridPanel::EditText(const TPropertyGridRow& row, const std::string& current,
                                  const std::function<TDesignResult(const std::string&)>& commit) {
    // The scratch copy is made anew each frame, so it can only show the current value. Once the
    // field is active its text has to persist between frames, and the input then writes to
    // FEditText instead.
    std::string scratch = current;
    std::string& text = FEditPath == row.Path ? FEditText : scratch;
    // Selected whole on a click, as property grids do: typing replaces the value.
    ImGui::InputTextWithHint("##v", row.Mixed ? "(differ)" : "", &text,
                             ImGuiInputTextFlags_AutoSelectAll);
    FContext.Layout.Item("value:" + row.Path);
    // On the frame of activation the input still used the scratch copy, so its text is carried
    // over as the start of the edit.
    if (ImGui::IsItemActivated()) {
        FEditPath = row.Path;
        FEditText = text;
    }
    if (!ImGui::IsItemDeactivated()) return;
    // Left by Enter, a click elsewhere or Tab; Escape has put the old text back.
    const bool edited = ImGui::IsItemDeactivatedAfterEdit() && FEditText != current;
    // The edit state is emptied before the commit, so after a refusal the field goes back to the
    // row's own value. Text that ends up equal to the current value is not sent at all.
    const std::string entered = std::move(FEditText);
    FEditPath.clear();
    FEditText.clear();
    if (edited) Commit(row.Path, commit(entered));
}

// A non-empty none adds a first entry that sets the empty string, and is also what the closed list
// shows for an empty value. A mixed row shows its Value as it is, without claiming that nothing is
// set.
void TPropertyGridPanel::PickFrom(const TPropertyGridRow& row,
                                  const std::vector<std::string>& choices,
                                  const std::string& none) {
    const std::string shown = row.Value.empty() && !row.Mixed ? none : row.Value;
    const bool open = ImGui::BeginCombo("##v", shown.c_str());
    FContext.Layout.Item("value:" + row.Path);
    if (!open) return;
    // Optional, because picking the none entry yields an empty string, which has to differ from no
    // pick in this frame.
    std::optional<std::string> picked;
    if (!none.empty()) {
        if (ImGui::Selectable(none.c_str(), row.Value.empty() && !row.Mixed)) picked = "";
        FContext.Layout.Item("choice:" + none);
    }
    for (const std::string& choice : choices) {
        if (ImGui::Selectable(choice.c_str(), choice == row.Value)) picked = choice;
        FContext.Layout.Item("choice:" + choice);
    }
    ImGui::EndCombo();
    // Picking the value already shown does nothing, except on a mixed row, where it still has to
    // be set for the components that differ.
    if (picked && (*picked != row.Value || row.Mixed))
        Commit(row.Path, FContext.Session.SetProperty(row.Path, *picked));
}

// Draws just the arrow button, as the field beside it shows the value. The loop goes on through
// row.Choices after a Commit, so row must not refer into the cached rows; DrawRows passes its
// copy. Unlike PickFrom, this sends the current value again if it is picked.
void TPropertyGridPanel::ChoiceList(const char* id, const TPropertyGridRow& row) {
    if (!ImGui::BeginCombo(id, nullptr, ImGuiComboFlags_NoPreview)) return;
    for (const std::string& name : row.Choices) {
        if (ImGui::Selectable(name.c_str(), name == row.Value))
            Commit(row.Path, FContext.Session.SetProperty(row.Path, name));
        FContext.Layout.Item("choice:" + name);
    }
    ImGui::EndCombo();
}

void TPropertyGridPanel::EditColour(const TPropertyGridRow& row) {
    TDesignSession& session = FContext.Session;
    const float side = ImGui::GetFrameHeight();
    const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
    // Leaves room for two squares, the name list's arrow and the swatch, each with a gap: 200 wide
    // with a side of 20 and a gap of 4 leaves 152 for the text.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 2 * (side + spacing));
    EditText(row, row.Value,
             [&](const std::string& v) { return session.SetProperty(row.Path, v); });
    ImGui::SameLine(0, spacing);
    // The platform's colour names.
    ChoiceList("##names", row);
    FContext.Layout.Item("names:" + row.Path);
    ImGui::SameLine(0, spacing);
    // Any other colour through a picker.
    const std::optional<std::uint32_t> rgb = ColourValue(row.Value);
    // Red is the lowest byte: 0x000080FF gives 1, about 0.5 and 0. A value that cannot be read as
    // a colour shows mid-grey.
    const ImVec4 swatch = rgb ? ImVec4(static_cast<float>(*rgb & 0xFF) / 255,
                                       static_cast<float>((*rgb >> 8) & 0xFF) / 255,
                                       static_cast<float>((*rgb >> 16) & 0xFF) / 255, 1)
                              : ImVec4(0.5f, 0.5f, 0.5f, 1);
    if (ImGui::ColorButton("##swatch", swatch, ImGuiColorEditFlags_NoTooltip, ImVec2(side, side))) {
        // The picker is seeded only when it opens; doing so each frame would undo the user's
        // dragging. Nothing reaches the session until Apply, so closing the popup any other way
        // drops the choice.
        FPicked[0] = swatch.x;
        FPicked[1] = swatch.y;
        FPicked[2] = swatch.z;
        ImGui::OpenPopup("picker");
    }
    FContext.Layout.Item("picker:" + row.Path);
    if (ImGui::BeginPopup("picker")) {
        ImGui::ColorPicker3("##picker", FPicked, ImGuiColorEditFlags_NoSidePreview);
        if (ImGui::Button("Apply")) {
            Commit(row.Path, session.SetProperty(row.Path, ColourText(FPicked)));
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

void TPropertyGridPanel::EditBitmap(const TPropertyGridRow& row) {
    TDesignSession& session = FContext.Session;
    TThumbnail& thumbnail = FThumbnails[row.Path];
    // The image is fetched and its texture made once per path and generation, not on each frame.
    // Any change of generation makes it again, even if this bitmap stayed the same.
    if (thumbnail.Generation != FContext.Generation) {
        const TDesignImage image = session.BitmapImage(row.Path);
        thumbnail.Texture = MakeImageTexture(FContext.Renderer, image);
        thumbnail.Width = image.Width;
        thumbnail.Height = image.Height;
        thumbnail.Generation = FContext.Generation;
    }
    if (thumbnail.Texture) {
        // Shrinks the longer side to 32 and never enlarges: 64 by 16 is drawn as 32 by 8, while 16
        // by 16 keeps its size.
        const float scale = std::min(
            1.0f, kThumbnailSide / static_cast<float>(std::max(thumbnail.Width, thumbnail.Height)));
        ImGui::Image(TextureId(thumbnail.Texture),
                     ImVec2(static_cast<float>(thumbnail.Width) * scale,
                            static_cast<float>(thumbnail.Height) * scale));
    } else {
        ImGui::TextUnformatted(row.Mixed ? "" : row.Value.c_str());
    }
    if (!Writable(row, session)) return;
    ImGui::SameLine();
    // Load only hands over the path, so no result is committed here; Clear takes effect at once.
    if (ImGui::SmallButton("Load...")) FPrompts.LoadPicture(row.Path);
    FContext.Layout.Item("load:" + row.Path);
    ImGui::SameLine();
    if (ImGui::SmallButton("Clear")) Commit(row.Path, session.ClearBitmap(row.Path));
    FContext.Layout.Item("clear:" + row.Path);
}

void TPropertyGridPanel::EditMethod(const TPropertyGridRow& row) {
    TDesignSession& session = FContext.Session;
    const float side = ImGui::GetFrameHeight();
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - side -
                            ImGui::GetStyle().ItemInnerSpacing.x);
    EditText(row, row.Value,
             [&](const std::string& v) { return session.SetProperty(row.Path, v); });
    // Double-clicking an empty event binds it to the name designers make.
    if (row.Value.empty() && ImGui::IsItemHovered() &&
        ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        // The first click of the pair has already made the field active with its empty text.
        // Dropping both ImGui's focus and FEditPath lets the field show the bound name from the
        // new rows instead of that old text.
        ImGui::ClearActiveID();
        FEditPath.clear();
        Commit(row.Path, session.BindDefaultEvent(row.Path));
    }
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    // The methods the form already has.
    ChoiceList("##methods", row);
}
