// SPDX-License-Identifier: MIT
#include "hosts/designer/DesignerWindow.h"

#include "hosts/HostForm.h"
#include "hosts/designer/ArrangeMenu.h"
#include "hosts/designer/DesignerSettings.h"
#include "hosts/designer/DisplayScale.h"
#include "hosts/designer/FilePrompts.h"
#include "hosts/designer/FormTextPanel.h"
#include "hosts/designer/FormView.h"
#include "hosts/designer/GlyphEditor.h"
#include "hosts/designer/ImGuiSetup.h"
#include "hosts/designer/PalettePanel.h"
#include "hosts/designer/PropertyGridPanel.h"
#include "hosts/designer/StructurePanel.h"
#include "hosts/sdl/SdlEvents.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <optional>
#include <set>
#include <string_view>

namespace {

// ImGui settles releases, popups and focus over the frames after a press or a key.
constexpr int kFramesAfterInput = 3;
// At scale 1; BuildUi multiplies it by the context's scale, so a scale of 1.5 gives 540 pixels.
constexpr float kPropertyGridWidth = 360;
// The position ImGui takes for no mouse at all, so that nothing is hovered.
const ImVec2 kNoPointer(-FLT_MAX, -FLT_MAX);
// For the panels that BuildUi tiles anew each frame: the user can't move, size or fold them, and
// focusing one does not raise it over the others.
constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                    ImGuiWindowFlags_NoBringToFrontOnFocus;

// The menus, in the order of the menu bar; Alt and a menu's first letter open it.
constexpr const char* kMenus[] = {"File", "Edit", "View", "Test"};

// SDL's letter keys follow one another as in ASCII, so File gives SDLK_a + 5, which is SDLK_f. The
// first letters in kMenus must differ, as the first match wins.
const char* MenuOfLetter(SDL_Keycode key) {
    for (const char* menu : kMenus)
        if (key == SDLK_a + (std::tolower(menu[0]) - 'a')) return menu;
    return nullptr;
}

// The panels Tab and Shift+Tab move between, in that order.
enum class TArea { Palette, Form, Structure, PropertyGrid };
constexpr TArea kAreas[] = {TArea::Palette, TArea::Form, TArea::Structure, TArea::PropertyGrid};

// These names are also ImGui's window identities: BeginArea begins a window by the name and
// BuildUi focuses it by the same one, so both must take it from here.
const char* AreaWindow(TArea area) {
    switch (area) {
    case TArea::Palette:
        return "Palette";
    case TArea::Form:
        return "Form";
    case TArea::Structure:
        return "Structure";
    case TArea::PropertyGrid:
        return "Property Grid";
    }
    return "";
}

// The keys the design session handles itself; nullopt leaves the key to the shortcuts in Key.
std::optional<TDesignKey> DesignKeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
        return TDesignKey::Left;
    case SDLK_RIGHT:
        return TDesignKey::Right;
    case SDLK_UP:
        return TDesignKey::Up;
    case SDLK_DOWN:
        return TDesignKey::Down;
    case SDLK_DELETE:
        return TDesignKey::Delete;
    case SDLK_ESCAPE:
        return TDesignKey::Escape;
    default:
        return std::nullopt;
    }
}

// True for a popup at any depth, which in ImGui includes open menus and the lists of combo boxes.
bool PopupOpen() {
    return ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

// What a frame's draw lists hold: two frames with the same digest look the same.
std::size_t DrawDigest(const ImDrawData& data) {
    // Hashes the raw memory of a buffer, so it tells frames apart by their geometry and draw
    // commands but not by the pixels of a texture they refer to. DrawFrame asks the form view
    // about those separately.
    const auto bytes = [](const auto& vector) {
        return std::string_view(reinterpret_cast<const char*>(vector.Data),
                                static_cast<std::size_t>(vector.size_in_bytes()));
    };
    // The display size goes in first, so the lists are not the only thing compared when the window
    // is resized.
    std::size_t digest = std::hash<float>()(data.DisplaySize.x * 65536 + data.DisplaySize.y);
    // Each part is folded into the digest so far, which makes the order of the lists count as well
    // as their contents.
    const auto mix = [&digest](std::size_t part) {
        digest ^= part + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2);
    };
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        mix(std::hash<std::string_view>()(bytes(list.VtxBuffer)));
        mix(std::hash<std::string_view>()(bytes(list.IdxBuffer)));
        mix(std::hash<std::string_view>()(bytes(list.CmdBuffer)));
    }
    return digest;
}

// ImGui::End is owed whatever this returns; false only means that the contents need not be drawn.
bool BeginFixed(const char* name, ImVec2 at, ImVec2 size, ImGuiWindowFlags flags = 0) {
    ImGui::SetNextWindowPos(at, ImGuiCond_Always);
    // ImGui takes a size of 0 as a request to fit the contents, and a very low window can make a
    // computed height negative, so both sides are kept at 1 or more.
    ImGui::SetNextWindowSize(ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)),
                             ImGuiCond_Always);
    return ImGui::Begin(name, nullptr, kFixed | flags);
}

} // namespace

// All that the window keeps between events and frames. An event comes in through Deliver, which
// passes it to ImGui and then to Act, or puts it on hold; Act offers it to the form view and then
// to Key. Actions there and in the menus call the session and hand the result to Context.Carry,
// which raises Generation. DrawFrame then builds the whole interface from the session's present
// state, and afterwards delivers the held events again. The members are built in the order of
// their declaration, which several of them depend on.
struct TDesignerWindow::TState {
    TState(TSdlHost& host, TDesignSession& session, TDesignerWindowOptions options)
        : Host(host), Session(session),
          ImGuiSetup(host.Window(), host.Renderer(), std::max(options.Scale, 1.0f)),
          Layout(TLayoutReport::FromEnvironment()), Context{session, host.Renderer(), Layout, 0, {},
                                                            false},
          View(Context, [this](const std::string& name) { return Palette.BitmapOf(name); }),
          Prompts(
              Context, [&host] { host.Quit(); },
              [this](const std::string& file) { FileUsed(file); }),
          Palette(Context, std::move(options.PackageErrors)), PropertyGrid(Context, Prompts),
          Structure(Context), Glyphs(Context), Arrange(Context, Glyphs), Text(Context) {
        // The panels are already built here, with the context's scale still at 1; from now on they
        // read the real one.
        Session.SetGridSize(Settings.GridSize);
        Context.Scale = std::max(options.Scale, 1.0f);
        // The form is magnified by whole steps only: a scale of 1.25 starts at zoom 1, and 1.5 at
        // zoom 2.
        View.Zoom = std::max(1, static_cast<int>(std::lround(Context.Scale)));
        // A form already open when the window starts counts as used, like one opened from the
        // menu.
        if (!Session.FileName().empty()) FileUsed(Session.FileName());
    }

    // An event on hold waits for the next frame. ImGui 1.86 reads keys as they are at a frame,
    // so a key's release must not reach it in the frame of its press; it finds what the pointer
    // is over a frame late, so a press away from where the last frame saw the pointer waits;
    // and a press on the form while a field is being edited waits until the field has given
    // its edit to the session.
    struct THeld {
        SDL_Event Event;
        bool ImGuiSaw = false;
        bool Waited = false; // a frame has been drawn since it came
    };

    void Deliver(const THeld& held);
    // Where the events put the pointer. ImGui's SDL backend reads SDL's global pointer state,
    // which X11 updates only on raw device motion: a warped pointer (another client, a test
    // driver) left hover looks and hints out until the first click.
    void FollowPointer(const SDL_Event& event);
    // Tab, F10 and Alt+letter are the window's while no text field or list has the keys.
    bool OwnKey(const SDL_Event& event) const;
    void Act(const SDL_Event& event);
    void CycleArea(bool back);
    // Begins the panel's window and notes whether it has the focus.
    bool BeginArea(TArea area, ImVec2 at, ImVec2 size, ImGuiWindowFlags flags = 0);
    void SelectAll();
    void Key(const SDL_Event& event);
    void Copy(bool cut);
    void Paste();
    void EnterTest();
    void LeaveTest();
    void FileUsed(const std::string& file);
    void SetGridSize(int size);
    // Cut, copy, paste, delete, select all, and the arranging entries.
    void ContextMenu();
    void SelectionItems();
    void BuildUi();
    void MenuBar();
    void BottomPanel();
    void StatusLine();
    void UpdateTitle();
    bool Menu(const char* label, bool enabled);
    bool MenuItem(const char* label, const char* shortcut, bool selected = false,
                  bool enabled = true);

    // The host and the session are borrowed and must outlive this state.
    TSdlHost& Host;
    TDesignSession& Session;
    TImGuiSetup ImGuiSetup;
    TLayoutReport Layout;
    TDesignerContext Context;
    // Must stay above Settings, whose initialiser loads from it. Empty when no folder could be
    // named, and then nothing is saved.
    std::string SettingsPath = TDesignerSettings::DefaultPath();
    TDesignerSettings Settings = TDesignerSettings::Load(SettingsPath);
    // View is given a function that reads Palette, which is built later, so that function must not
    // be called before construction is over.
    TFormView View;
    TFilePrompts Prompts;
    TPalettePanel Palette;
    TPropertyGridPanel PropertyGrid;
    TStructurePanel Structure;
    TGlyphEditor Glyphs;
    TArrangeMenu Arrange;
    TFormTextPanel Text;
    // Lines of the tested form's events, gathered by DrawFrame and shown by BottomPanel. They
    // outlive the test, until Clear or the next test empties them.
    std::vector<std::string> Log;
    bool ShowText = false;
    // This and ShowTextNow bring a tab to the front once; BottomPanel clears them as it uses them.
    bool ShowLogNow = false;
    bool ShowTextNow = false;
    // Frames still to draw before the window may rest. Deliver raises it and DrawFrame takes one
    // off: 3 after a key press gives that frame and two more.
    int FramesDue = 0;
    std::optional<std::size_t> LastDigest; // of the frame on screen
    // Events waiting for the next frame, in the order they came.
    std::vector<THeld> Held;
    // Keys whose press went through since the last frame; a release of one of these has to wait.
    std::set<SDL_Scancode> PressedSinceFrame;
    ImVec2 Pointer = kNoPointer;
    // Where the keys go, as noted by BeginArea while the panels are drawn; Tab starts from it, and
    // the arrow keys move controls only when it is the form.
    TArea Focused = TArea::Form;
    // Carried out at the end of BuildUi. It starts set, so the first frame gives the form the
    // keys.
    std::optional<TArea> FocusRequest = TArea::Form;
    const char* OpenMenu = nullptr; // opened by a key at the next frame
    std::string Title;
    std::string Note; // on placeholders, asked again after a change
    // No real count starts here, so the first status line asks for the note.
    std::uint64_t NoteGeneration = ~0ull;
};

// Takes an event from SDL or from the held list through the same steps: hold it if it must wait,
// else show it to ImGui, then act on it. Held events come back through here after each frame and
// may be held again.
void TDesignerWindow::TState::Deliver(const THeld& held) {
    const SDL_Event& event = held.Event;
    // A move changes at most what is hovered, which the next frame shows.
    FramesDue = std::max(FramesDue, event.type == SDL_MOUSEMOTION ? 1 : kFramesAfterInput);
    // Asked for even when the event is then held, since only a drawn frame releases it.
    Host.RequestRedraw();
    const bool quickRelease =
        event.type == SDL_KEYUP && PressedSinceFrame.count(event.key.keysym.scancode);
    // Where ImGui's last frame had the pointer, as DrawFrame set it. A press elsewhere would be
    // matched against whatever was hovered there.
    const ImVec2 seen = ImGui::GetIO().MousePos;
    const bool pressAwayFromSeen = event.type == SDL_MOUSEBUTTONDOWN && !held.Waited &&
                                   (static_cast<float>(event.button.x) != seen.x ||
                                    static_cast<float>(event.button.y) != seen.y);
    // Once one event waits, each later one waits behind it, so that a release can't overtake its
    // press or typing its click.
    if (!Held.empty() || quickRelease || pressAwayFromSeen) {
        // ImGuiSaw is kept, so an event that ImGui already took is not given to it twice.
        Held.push_back({event, held.ImGuiSaw, false});
        return;
    }
    // The window's own keys are kept from ImGui, which would otherwise use Tab to move between
    // widgets too.
    if (!held.ImGuiSaw && !OwnKey(event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        FollowPointer(event);
    }
    // Noted only for a press that got through, as a held one has not yet reached ImGui.
    if (event.type == SDL_KEYDOWN) PressedSinceFrame.insert(event.key.keysym.scancode);
    // Only a text field: a press makes ImGui hold the pressed window's move id active until
    // the release, and a press held for that would wait out the whole drag.
    if (event.type == SDL_MOUSEBUTTONDOWN && ImGui::GetIO().WantTextInput &&
        View.Over(event.button.x, event.button.y)) {
        // ImGui has had this press and will end the field's edit in the next frame. Marked as
        // seen, it then returns only for Act, and the form view acts on a session that has the
        // edit.
        Held.push_back({event, true, false});
        return;
    }
    Act(event);
}

// Covers the release as well as the press, so that ImGui does not get one half of the pair.
bool TDesignerWindow::TState::OwnKey(const SDL_Event& event) const {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    if (ImGui::GetIO().WantTextInput || PopupOpen()) return false;
    const SDL_Keycode sym = event.key.keysym.sym;
    return sym == SDLK_TAB || sym == SDLK_F10 ||
           ((event.key.keysym.mod & KMOD_ALT) && MenuOfLetter(sym) != nullptr);
}

void TDesignerWindow::TState::FollowPointer(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        Pointer = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Pointer = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_WINDOWEVENT:
        // While a button is down the last position is kept, so that a drag leading out of the
        // window does not lose its pointer.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !ImGui::IsAnyMouseDown())
            Pointer = kNoPointer;
        break;
    default:
        break;
    }
}

// The form view has the first say; a key it did not take goes on to the shortcuts.
void TDesignerWindow::TState::Act(const SDL_Event& event) {
    if (View.HandlePointer(event)) return;
    if (event.type == SDL_KEYDOWN) Key(event);
}

// Tries the keys from the most general to the most particular: moving between panels and opening
// menus work in a test too, then a running test stops the rest except Escape, then come the design
// keys and last the Ctrl shortcuts. The order matters, as each step returns.
void TDesignerWindow::TState::Key(const SDL_Event& event) {
    // The host's close keys, and keys for ImGui's own popups and text fields.
    if (IsCloseKey(event) || PopupOpen() || ImGui::GetIO().WantTextInput) return;
    const SDL_Keycode sym = event.key.keysym.sym;
    const Uint16 mod = event.key.keysym.mod;
    if (sym == SDLK_TAB) return CycleArea(mod & KMOD_SHIFT);
    if (sym == SDLK_F10) {
        // Only noted here, because a menu can be opened only while the bar is being drawn; Menu
        // picks it up in the next frame.
        OpenMenu = kMenus[0];
        return;
    }
    if (mod & KMOD_ALT) {
        if (const char* menu = MenuOfLetter(sym)) OpenMenu = menu;
        return;
    }
    // The shortcuts below would edit the form, so none of them is reached during a test.
    if (Session.Testing()) {
        if (sym == SDLK_ESCAPE) LeaveTest();
        return;
    }
    if (sym == SDLK_F9) return EnterTest();
    // Out of the form, arrows move among the panel's widgets; Delete and Escape act on the
    // selection wherever the keys are.
    const std::optional<TDesignKey> designKey = DesignKeyOf(sym);
    const bool arrow =
        designKey && *designKey != TDesignKey::Delete && *designKey != TDesignKey::Escape;
    // Tested before Ctrl, so an arrow with Ctrl or Shift reaches the session along with its
    // modifiers. An arrow outside the form falls through and does nothing below.
    if (designKey && (!arrow || Focused == TArea::Form)) {
        Context.Carry(Session.Key(*designKey, DesignShiftOf(mod)));
        return;
    }
    if (!(mod & KMOD_CTRL) || (mod & KMOD_ALT)) return;
    const bool shift = mod & KMOD_SHIFT;
    switch (sym) {
    case SDLK_a:
        return SelectAll();
    case SDLK_c:
        return Copy(false);
    case SDLK_x:
        return Copy(true);
    case SDLK_v:
        return Paste();
    case SDLK_z:
        // Ctrl+Shift+Z and Ctrl+Y both redo.
        Context.Carry(shift ? Session.Redo() : Session.Undo());
        return;
    case SDLK_y:
        Context.Carry(Session.Redo());
        return;
    case SDLK_s:
        return shift ? Prompts.SaveAs() : Prompts.Save();
    case SDLK_o:
        return Prompts.Request(TFilePrompts::TAction::Open);
    case SDLK_n:
        return Prompts.Request(TFilePrompts::TAction::New);
    default:
        return;
    }
}

// Going back adds count - 1 instead of taking 1 off, which keeps the index from falling below
// zero: from Palette at 0, (0 + 3) % 4 is 3, the property grid.
void TDesignerWindow::TState::CycleArea(bool back) {
    const auto at = std::find(std::begin(kAreas), std::end(kAreas), Focused) - std::begin(kAreas);
    const auto count = static_cast<std::ptrdiff_t>(std::size(kAreas));
    FocusRequest = kAreas[(at + (back ? count - 1 : 1)) % count];
}

bool TDesignerWindow::TState::BeginArea(TArea area, ImVec2 at, ImVec2 size,
                                        ImGuiWindowFlags flags) {
    const bool open = BeginFixed(AreaWindow(area), at, size, flags);
    // Child windows count too, so a panel keeps the focus while a scrolling part inside it has the
    // keys.
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) Focused = area;
    return open;
}

void TDesignerWindow::TState::SelectAll() {
    Context.Carry(Session.SelectAll(), "all selected");
}

// The session fills the text, and the clipboard is touched only when it succeeded, so a refused
// cut or copy leaves what was there before.
void TDesignerWindow::TState::Copy(bool cut) {
    std::string text;
    const TDesignResult result = cut ? Session.CutSelection(text) : Session.CopySelection(text);
    if (Context.Carry(result, cut ? "cut to the clipboard" : "copied to the clipboard"))
        SDL_SetClipboardText(text.c_str());
}

// SDL hands over memory that must go back through SDL_free, so the text is copied first. A null
// result is pasted as empty text, and the session decides what to make of it.
void TDesignerWindow::TState::Paste() {
    char* clipboard = SDL_GetClipboardText();
    const std::string text = clipboard ? clipboard : "";
    SDL_free(clipboard);
    Context.Carry(Session.Paste(text), "pasted", "the clipboard text");
}

void TDesignerWindow::TState::EnterTest() {
    // The log is emptied only once the test has really begun; a refusal keeps the old lines and
    // shows its reason in the status line.
    if (Context.Carry(Session.EnterTestMode(), "testing the form: Escape returns to designing")) {
        Log.clear();
        ShowLogNow = true;
    }
}

void TDesignerWindow::TState::LeaveTest() {
    Session.LeaveTestMode();
    // Leaving yields no result of its own, so a default one is passed on to count the change and
    // set the status.
    Context.Carry({}, "designing");
}

// Stores the name in absolute, tidied form, so that one file reached by two spellings is one
// entry: from /work, both a.txt and ../work/a.txt become /work/a.txt. Links are not followed. If
// no absolute name can be made, the given one is used.
void TDesignerWindow::TState::FileUsed(const std::string& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    Settings.AddRecent(error ? file : absolute.lexically_normal().string());
    if (!SettingsPath.empty()) Settings.Save(SettingsPath);
}

void TDesignerWindow::TState::SetGridSize(int size) {
    // The session judges the size first, so a refused one never gets into the settings file.
    if (!Context.Carry(Session.SetGridSize(size), "grid " + std::to_string(size) + " px")) return;
    Settings.GridSize = size;
    if (!SettingsPath.empty()) Settings.Save(SettingsPath);
}

bool TDesignerWindow::TState::Menu(const char* label, bool enabled) {
    // The request is cleared even when the menu is disabled. Alt+F during a test is thus dropped,
    // instead of opening the File menu once the test ends.
    if (OpenMenu && std::string_view(OpenMenu) == label) {
        OpenMenu = nullptr;
        if (enabled) ImGui::OpenPopup(label);
    }
    // An open menu is the current window once begun: its title is measured before.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Worked out from the label's width and the style's spacing, as the title has not been drawn
    // yet.
    const ImVec2 size(ImGui::CalcTextSize(label).x + ImGui::GetStyle().ItemSpacing.x,
                      ImGui::GetFrameHeight());
    Layout.Rect(std::string("menu:") + label, at, ImVec2(at.x + size.x, at.y + size.y));
    return ImGui::BeginMenu(label, enabled);
}

bool TDesignerWindow::TState::MenuItem(const char* label, const char* shortcut, bool selected,
                                       bool enabled) {
    return ReportedMenuItem(Layout, label, shortcut, selected, enabled);
}

// What the Edit menu and the context menu share.
void TDesignerWindow::TState::SelectionItems() {
    if (MenuItem("Cut", "Ctrl+X")) Copy(true);
    if (MenuItem("Copy", "Ctrl+C")) Copy(false);
    if (MenuItem("Paste", "Ctrl+V")) Paste();
    if (MenuItem("Delete", "Del")) Context.Carry(Session.DeleteSelection());
    if (MenuItem("Select All", "Ctrl+A")) SelectAll();
    ImGui::Separator();
    Arrange.Draw();
}

// Must be called inside the form's window, where BuildUi opens the popup: ImGui ties a popup's
// identity to the window it is opened in.
void TDesignerWindow::TState::ContextMenu() {
    if (!ImGui::BeginPopup("context")) return;
    SelectionItems();
    ImGui::EndPopup();
}

void TDesignerWindow::TState::MenuBar() {
    if (!ImGui::BeginMainMenuBar()) return;
    // Read once, so that starting or ending a test from the Test menu does not change the entries
    // halfway through this frame.
    const bool testing = Session.Testing();
    const bool file = Menu("File", !testing);
    if (file) {
        if (MenuItem("New", "Ctrl+N")) Prompts.Request(TFilePrompts::TAction::New);
        if (MenuItem("Open...", "Ctrl+O")) Prompts.Request(TFilePrompts::TAction::Open);
        const bool recent = ImGui::BeginMenu("Open Recent", !Settings.RecentFiles.empty());
        Layout.Item("item:Open Recent");
        if (recent) {
            // Copied: opening one reorders the list.
            for (const std::string& file : std::vector<std::string>(Settings.RecentFiles))
                if (MenuItem(file.c_str(), nullptr)) Prompts.RequestFile(file);
            ImGui::EndMenu();
        }
        if (MenuItem("Save", "Ctrl+S")) Prompts.Save();
        if (MenuItem("Save As...", "Ctrl+Shift+S")) Prompts.SaveAs();
        ImGui::Separator();
        // MayClose is asked only on a click, and the host is told to quit only if it agrees.
        if (MenuItem("Quit", "Ctrl+Q") && Prompts.MayClose()) Host.Quit();
        ImGui::EndMenu();
    }
    const bool edit = Menu("Edit", !testing);
    if (edit) {
        if (MenuItem("Undo", "Ctrl+Z", false, Session.CanUndo())) Context.Carry(Session.Undo());
        if (MenuItem("Redo", "Ctrl+Shift+Z", false, Session.CanRedo()))
            Context.Carry(Session.Redo());
        ImGui::Separator();
        SelectionItems();
        if (MenuItem("Select the form", "Esc")) Context.Carry(Session.Select({}));
        ImGui::EndMenu();
    }
    // View and Test stay available during a test, while File and Edit are disabled.
    const bool view = Menu("View", true);
    if (view) {
        if (MenuItem("Grid dots", nullptr, View.ShowGrid)) View.ShowGrid = !View.ShowGrid;
        if (MenuItem("Snap to grid", nullptr, Session.SnapToGrid()))
            Session.SetSnapToGrid(!Session.SnapToGrid());
        const bool grid = ImGui::BeginMenu("Grid size");
        Layout.Item("item:Grid size");
        if (grid) {
            for (const int size : {4, 5, 6, 8, 10, 12, 16, 20, 24, 32}) {
                const std::string label = std::to_string(size) + " px";
                if (MenuItem(label.c_str(), nullptr, Session.GridSize() == size)) SetGridSize(size);
            }
            ImGui::EndMenu();
        }
        if (MenuItem("Regions overlay", nullptr, View.ShowRegions))
            View.ShowRegions = !View.ShowRegions;
        if (MenuItem("Form text", nullptr, ShowText)) {
            ShowText = !ShowText;
            // Brings the tab forward when the text is switched on, and asks for nothing when it is
            // switched off.
            ShowTextNow = ShowText;
        }
        ImGui::Separator();
        for (const int zoom : {1, 2, 3, 4}) {
            const std::string label = "Zoom " + std::to_string(zoom) + "x";
            if (MenuItem(label.c_str(), nullptr, View.Zoom == zoom)) View.Zoom = zoom;
        }
        ImGui::EndMenu();
    }
    const bool test = Menu("Test", true);
    if (test) {
        if (MenuItem("Test the form", "F9", testing, !testing)) EnterTest();
        if (MenuItem("Back to designing", "Esc", false, testing)) LeaveTest();
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
}

// BuildUi calls this only when the form text is switched on or a test runs, so at least one of the
// two tabs is there.
void TDesignerWindow::TState::BottomPanel() {
    if (!ImGui::BeginTabBar("panels")) return;
    if (ShowText || !Session.Testing()) {
        const ImGuiTabItemFlags flags = ShowTextNow ? ImGuiTabItemFlags_SetSelected : 0;
        // Cleared after one use: a tab selected anew in each frame could not be left by clicking
        // another.
        ShowTextNow = false;
        const bool open = ImGui::BeginTabItem("Form text", nullptr, flags);
        Layout.Item("tab:Form text");
        if (open) {
            // Neither a drag nor a test changes what the text says until it ends.
            Text.Draw(!View.Dragging() && !Session.Testing());
            ImGui::EndTabItem();
        }
    }
    // After a test the lines stay readable for as long as the panel is shown and the log is not
    // empty.
    if (Session.Testing() || !Log.empty()) {
        const ImGuiTabItemFlags flags = ShowLogNow ? ImGuiTabItemFlags_SetSelected : 0;
        ShowLogNow = false;
        const bool open = ImGui::BeginTabItem("Event log", nullptr, flags);
        Layout.Item("tab:Event log");
        if (open) {
            if (ImGui::SmallButton("Clear")) Log.clear();
            ImGui::BeginChild("lines");
            for (const std::string& line : Log)
                ImGui::TextUnformatted(line.c_str());
            // Follows new lines only when the view is already at the end, so someone who has
            // scrolled up to read is not pulled down.
            if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
            ImGui::EndChild();
            ImGui::EndTabItem();
        }
    }
    ImGui::EndTabBar();
}

// One message is shown, the first that applies: the running test, a refusal, the live values of a
// drag, or what was done last. A refusal therefore stays in view even while something is dragged.
void TDesignerWindow::TState::StatusLine() {
    // The action that made the undo history drop its oldest steps says so, once.
    if (std::string note = Session.TakeHistoryNote(); !note.empty()) {
        Context.Status = std::move(note);
        Context.StatusIsError = false;
    }
    if (Session.Testing())
        ImGui::TextUnformatted("Testing the form: Escape returns to designing.");
    else if (!Context.Status.empty() && Context.StatusIsError) {
        ImGui::TextColored(ImVec4(0.75f, 0, 0, 1), "%s", Context.Status.c_str());
        Layout.Item("error:" + Context.Status);
    } else if (const std::string live = View.Dragging() ? Session.DragStatus() : std::string();
               !live.empty()) {
        ImGui::TextUnformatted(live.c_str());
        Layout.Item("live:" + live);
    } else
        ImGui::TextUnformatted(Context.Status.c_str());
    Layout.Item("status");
    // Beside what was done last, so that nobody takes a placeholder for the real control.
    if (NoteGeneration != Context.Generation) {
        Note = Session.PlaceholderNote();
        NoteGeneration = Context.Generation;
    }
    if (!Note.empty() && !Session.Testing()) {
        ImGui::SameLine(0, 24);
        ImGui::TextColored(ImVec4(0.55f, 0.3f, 0, 1), "%s", Note.c_str());
        Layout.Item("note");
    }
    const std::string grid = "grid " + std::to_string(Session.GridSize()) + " px, snap " +
                             (Session.SnapToGrid() ? "on" : "off") + ", zoom " +
                             std::to_string(View.Zoom) + "x";
    // Set against the right edge with a margin of 16: in a window 1200 wide, a text of 200 starts
    // at 984.
    ImGui::SameLine(std::max(ImGui::GetWindowWidth() - ImGui::CalcTextSize(grid.c_str()).x - 16,
                             ImGui::GetCursorPosX() + 16));
    ImGui::TextDisabled("%s", grid.c_str());
}

// Lays the panels out from the display size in each frame, so a resize needs no handling of its
// own. With 1200 across at scale 1 the form gets 840 and the right column 360. With a middle
// height of 610 and the bottom panel shown, that panel takes 213, the form 397, the structure 183
// and the property grid 427.
void TDesignerWindow::TState::BuildUi() {
    // Comes first because its entries can switch the form text or a test on or off, which decides
    // below whether there is a bottom panel.
    MenuBar();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top = ImGui::GetFrameHeight();
    const float statusHeight = ImGui::GetFrameHeight() + 6;
    const bool bottom = ShowText || Session.Testing();
    // Rounded down, like the other computed sizes, so that panels meet on whole pixels without a
    // gap or an overlap.
    const float paletteHeight = std::floor(Palette.Height());
    const float middleTop = top + paletteHeight;
    const float middleHeight = display.y - middleTop - statusHeight;
    const float bottomHeight = bottom ? std::floor(middleHeight * 0.35f) : 0;
    const float gridWidth = std::floor(kPropertyGridWidth * Context.Scale);
    const float formWidth = display.x - gridWidth;

    if (BeginArea(TArea::Palette, {0, top}, {display.x, paletteHeight},
                  ImGuiWindowFlags_NoTitleBar))
        Palette.Draw();
    // Called outside the if, since ImGui wants one End for each Begin, even one that returned
    // false.
    ImGui::End();
    if (BeginArea(TArea::Form, {0, middleTop}, {formWidth, middleHeight - bottomHeight},
                  ImGuiWindowFlags_HorizontalScrollbar)) {
        View.Draw();
        // Opened and drawn in the same window and frame, so the menu appears without waiting.
        if (View.TakeMenuRequest()) ImGui::OpenPopup("context");
        ContextMenu();
    }
    ImGui::End();
    const float structureHeight = std::floor(middleHeight * 0.3f);
    if (BeginArea(TArea::Structure, {formWidth, middleTop}, {gridWidth, structureHeight})) {
        // During a test the structure and the property grid can be read but not used.
        ImGui::BeginDisabled(Session.Testing());
        Structure.Draw();
        ImGui::EndDisabled();
    }
    ImGui::End();
    if (BeginArea(TArea::PropertyGrid, {formWidth, middleTop + structureHeight},
                  {gridWidth, middleHeight - structureHeight})) {
        ImGui::BeginDisabled(Session.Testing());
        PropertyGrid.Draw();
        ImGui::EndDisabled();
    }
    ImGui::End();
    if (bottom) {
        if (BeginFixed("Panels", {0, middleTop + middleHeight - bottomHeight},
                       {formWidth, bottomHeight}, ImGuiWindowFlags_NoTitleBar))
            BottomPanel();
        ImGui::End();
    }
    if (BeginFixed("Status", {0, display.y - statusHeight}, {display.x, statusHeight},
                   ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar))
        StatusLine();
    ImGui::End();
    Prompts.Draw();
    // Reading the wish also clears it, so one double click opens the editor once.
    if (std::exchange(Context.GlyphEditorWanted, false)) Glyphs.Open(true);
    Glyphs.Draw();
    // After every window has begun: one that appears takes the focus.
    if (FocusRequest) {
        ImGui::SetWindowFocus(AreaWindow(*FocusRequest));
        // Set here as well, since BeginArea would notice the new focus only in the next frame, and
        // a key may come before that.
        Focused = *FocusRequest;
        FocusRequest.reset();
    }
}

void TDesignerWindow::TState::UpdateTitle() {
    const std::string file = Session.FileName();
    std::string title = file.empty() ? "untitled" : std::filesystem::path(file).filename().string();
    if (Session.Modified()) title += "*";
    title += " - ZarnButton designer";
    if (Session.Testing()) title += " (testing)";
    if (title == Title) return;
    Title = title;
    SDL_SetWindowTitle(Host.Window(), Title.c_str());
}

TDesignerWindow::TDesignerWindow(TSdlHost& host, TDesignSession& session,
                                 TDesignerWindowOptions options)
    : FState(std::make_unique<TState>(host, session, std::move(options))) {
    FState->UpdateTitle();
}

// Defined here, where TState is complete, as the smart pointer that owns it needs that to destroy
// it.
TDesignerWindow::~TDesignerWindow() = default;

void TDesignerWindow::HandleEvent(TSdlHost&, const SDL_Event& event) {
    FState->Deliver({event, false, false});
}

// MayClose may need to ask the user first, so frames are ordered before its answer is known;
// without them the question would not appear until the next event.
bool TDesignerWindow::CloseRequested(TSdlHost& host) {
    host.RequestRedraw();
    FState->FramesDue = kFramesAfterInput;
    return FState->Prompts.MayClose();
}

// Runs one frame in a fixed order: gather the test's events, bring the form's pixels up to date,
// build the interface, draw it if it looks different, then release the held events. Returns the
// areas that changed, either none or the whole window.
std::vector<SDL_Rect> TDesignerWindow::DrawFrame(TSdlHost& host) {
    TState& s = *FState;
    if (s.Session.Testing())
        for (const std::string& line : s.Session.TakeEventLog()) {
            PrintEventLine(line);
            s.Log.push_back(line);
        }
    // Done before the interface is built, so that the frame shows the form as it is now.
    const bool formChanged = s.View.UpdatePixels();
    // Remembered to tell below whether an action inside BuildUi changed something.
    const std::uint64_t generation = s.Context.Generation;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Has to stand between the SDL backend's NewFrame, which sets a position of its own, and
    // ImGui's, which works out what is hovered from it.
    ImGui::GetIO().MousePos = s.Pointer;
    ImGui::NewFrame();
    s.BuildUi();
    ImGui::Render();
    // A frame that looks as the one on screen (a hover that changed nothing) is not drawn.
    const std::size_t digest = DrawDigest(*ImGui::GetDrawData());
    // New form pixels force a drawing, because the digest does not cover them. LastDigest is empty
    // before the first frame, so that one is drawn as well.
    const bool same = !formChanged && s.LastDigest == digest;
    if (!same) {
        SDL_Renderer* renderer = host.Renderer();
        SDL_SetRenderDrawColor(renderer, 0xF0, 0xF0, 0xF0, 0xFF);
        SDL_RenderClear(renderer);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        s.LastDigest = digest;
    }
    s.Layout.EndFrame();
    s.UpdateTitle();
    // What the frame changed is drawn by the next one.
    if (s.Context.Generation != generation || s.View.ScrollingAtEdge())
        s.FramesDue = std::max(s.FramesDue, 2);
    // A change in this frame has raised the count to 2, so 1 is left here and one more frame
    // follows.
    if (--s.FramesDue > 0) host.RequestRedraw();
    // Cleared before the held events are replayed, so a release that waited for its press to be
    // seen can now go through. If both were held, the press is noted anew and the release waits
    // one more frame.
    s.PressedSinceFrame.clear();
    // Moved out first, as Deliver may put events on hold again while this loop is running.
    std::vector<TState::THeld> held = std::move(s.Held);
    s.Held.clear();
    for (TState::THeld& h : held) {
        h.Waited = true;
        s.Deliver(h);
    }
    if (same) return {};
    return {host.WholeWindow()};
}

// Settles the scale before anything is sized by it: at 1.5 the window opens at 1800 by 1140.
// Returns when the host's loop ends.
void RunDesignerWindow(TDesignSession& session, TDesignerWindowOptions options) {
    options.Scale = DisplayScale(options.Scale);
    TSdlHost host({"ZarnButton designer", static_cast<int>(1200 * options.Scale),
                   static_cast<int>(760 * options.Scale), std::nullopt});
    // Declared after the host, so it is destroyed first, while the SDL window and renderer it uses
    // still exist.
    TDesignerWindow window(host, session, std::move(options));
    host.Run(window);
}
