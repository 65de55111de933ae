// SPDX-License-Identifier: MIT
#include "hosts/designer/FormView.h"

#include "designer/DesignSession.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// Shows the session's form pixels as a zoomed texture, draws the design aids over it and turns SDL
// mouse events into the session's pointer calls. UpdatePixels copies the repainted area into the
// texture. Draw places the image and records its origin and visible part, which Screen, FormPoint
// and Over rely on, so events are mapped by the last frame drawn. Icons, regions and selection are
// cached and fetched again when the context's generation differs from the one they were taken at.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The colour most grid points show: the form's own, wherever controls leave it bare.
std::uint32_t MostCommonGridColour(const TDesignPixels& pixels, int step) {
    std::unordered_map<std::uint32_t, int> counts;
    std::uint32_t best = 0;
    int bestCount = 0;
    for (int y = 0; y < pixels.Height; y += step)
        for (int x = 0; x < pixels.Width; x += step) {
            const std::uint32_t colour =
                pixels.Pixels[static_cast<std::size_t>(y) * pixels.Width + x] | kOpaque;
            // The running maximum finds the winner in the same pass; on a tie the colour that
            // reached the count first stays.
            if (const int count = ++counts[colour]; count > bestCount) {
                best = colour;
                bestCount = count;
            }
        }
    return best;
}

// Black dots on a light form, white ones on a dark form.
std::uint32_t DotColour(std::uint32_t background) {
    const int r = (background >> 16) & 0xFF, g = (background >> 8) & 0xFF, b = background & 0xFF;
    // The brightness weighs red, green and blue 3:6:1. A grey of 192 each gives 192 and black
    // dots; pure red gives 765 / 10 = 76 and white ones.
    return (r * 3 + g * 6 + b) / 10 > 96 ? 0xFF000000u : 0xFFFFFFFFu;
}

// Rounds up to the grid: with step 8, 13 gives 20 / 8 * 8 = 16, and 16 stays 16. The value must
// not be negative; UpdatePixels clips the area to 0 beforehand.
int FirstMultipleFrom(int value, int step) {
    return (value + step - 1) / step * step;
}

// Other buttons, such as the side ones, give no value, and HandlePointer then leaves the event
// alone.
std::optional<TDesignButton> DesignButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return TDesignButton::Left;
    case SDL_BUTTON_RIGHT:
        return TDesignButton::Right;
    case SDL_BUTTON_MIDDLE:
        return TDesignButton::Middle;
    default:
        return std::nullopt;
    }
}

// The alpha values leave the form visible through the tint. Names are compared exactly, and one
// that is not in the table gets grey.
ImU32 RegionTint(const std::string& name) {
    static const std::pair<const char*, ImU32> tints[] = {
        {"FACE", IM_COL32(255, 255, 255, 70)},  {"TOP", IM_COL32(230, 40, 40, 110)},
        {"BOTTOM", IM_COL32(40, 80, 230, 110)}, {"LEFT", IM_COL32(30, 170, 60, 110)},
        {"RIGHT", IM_COL32(240, 160, 0, 110)},  {"CENTER", IM_COL32(180, 40, 200, 110)}};
    for (const auto& [region, tint] : tints)
        if (name == region) return tint;
    return IM_COL32(128, 128, 128, 110);
}

} // namespace

unsigned DesignShiftOf(Uint16 mod) {
    unsigned shift = 0;
    if (mod & KMOD_SHIFT) shift |= dsShift;
    if (mod & KMOD_CTRL) shift |= dsCtrl;
    if (mod & KMOD_ALT) shift |= dsAlt;
    return shift;
}

unsigned DesignShiftNow() {
    // This is the keyboard's state at the moment of the call, not at the time of the event being
    // handled.
    return DesignShiftOf(static_cast<Uint16>(SDL_GetModState()));
}

// True when something was uploaded. The session's repainted area is widened to the whole form when
// the texture is new or the grid is switched, then clipped to the form.
bool TFormView::UpdatePixels() {
    TDesignSession& session = FContext.Session;
    TDesignRect area = session.UpdateFormPixels();
    const TDesignPixels pixels = session.FormPixels();
    const TDesignRect whole{0, 0, pixels.Width, pixels.Height};
    // A new texture holds none of the form yet, so a partial upload would leave the rest
    // undefined.
    if (!FTexture || FWidth != pixels.Width || FHeight != pixels.Height) {
        FTexture = MakeFormTexture(FContext.Renderer, pixels.Width, pixels.Height);
        FWidth = pixels.Width;
        FHeight = pixels.Height;
        area = whole;
    }
    const bool grid = ShowGrid && !session.Testing();
    // The dots are written into the texture itself, so showing or hiding them, also when a test
    // starts or ends, means writing every pixel again.
    if (grid != FGridShown) {
        FGridShown = grid;
        area = whole;
    }
    if (!FTexture || !pixels.Pixels) return false;
    area = {std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, FWidth),
            std::min(area.Bottom, FHeight)};
    if (area.IsEmpty()) return false;
    // A partial repaint keeps the colour found before, so its dots match those already in the
    // texture.
    if (area == whole) FBackground = MostCommonGridColour(pixels, session.GridSize());
    Upload(pixels, area);
    return true;
}

// Copies the area into a staging buffer with rows exactly as wide as the area, adds the dots there
// and uploads it. The session's own pixels stay free of dots.
void TFormView::Upload(const TDesignPixels& pixels, const TDesignRect& area) {
    const int width = area.Right - area.Left;
    const int height = area.Bottom - area.Top;
    FStaging.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from =
            pixels.Pixels + static_cast<std::size_t>(area.Top + y) * pixels.Width + area.Left;
        std::uint32_t* to = FStaging.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | kOpaque;
    }
    if (FGridShown) {
        // At least 2, since a step of 1 would turn the whole background into dots.
        const int step = std::max(FContext.Session.GridSize(), 2);
        const std::uint32_t dot = DotColour(FBackground);
        // Dots sit on multiples of the step in form coordinates, so separately uploaded areas line
        // up. An area starting at x 13 with step 8 gets its first dot at 16, which is staging
        // column 3.
        for (int y = FirstMultipleFrom(area.Top, step); y < area.Bottom; y += step)
            for (int x = FirstMultipleFrom(area.Left, step); x < area.Right; x += step) {
                std::uint32_t& pixel =
                    FStaging[static_cast<std::size_t>(y - area.Top) * width + (x - area.Left)];
                // Only bare background takes a dot; controls in another colour stay clear. Both
                // sides have the alpha bits set, without which equal colours could differ.
                if (pixel == FBackground) pixel = dot;
            }
    }
    const SDL_Rect rect{area.Left, area.Top, width, height};
    SDL_UpdateTexture(FTexture.get(), &rect, FStaging.data(),
                      width * static_cast<int>(sizeof(std::uint32_t)));
}

ImVec2 TFormView::Screen(int x, int y) const {
    return {FOrigin.x + static_cast<float>(x * Zoom), FOrigin.y + static_cast<float>(y * Zoom)};
}

// The inverse of Screen. It rounds down rather than towards zero, so a drag beyond the left or top
// edge gives negative points: with the origin at 100 and Zoom 2, 105 gives 2 and 99 gives -1,
// where truncation would give 0.
SDL_Point TFormView::FormPoint(int x, int y) const {
    return {static_cast<int>(std::floor((static_cast<float>(x) - FOrigin.x) / Zoom)),
            static_cast<int>(std::floor((static_cast<float>(y) - FOrigin.y) / Zoom))};
}

bool TFormView::Over(int x, int y) const {
    // While any popup is open, a press belongs to it and must not reach the form underneath.
    if (ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
        return false;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return fx >= FVisibleMin.x && fx < FVisibleMax.x && fy >= FVisibleMin.y && fy < FVisibleMax.y;
}

void TFormView::Draw() {
    FOrigin = ImGui::GetCursorScreenPos();
    const ImVec2 size(static_cast<float>(FWidth * Zoom), static_cast<float>(FHeight * Zoom));
    if (FTexture)
        ImGui::Image(TextureId(FTexture), size);
    else
        ImGui::Dummy(size);
    FContext.Layout.Item("form");
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 clipMin = list.GetClipRectMin(), clipMax = list.GetClipRectMax();
    // The image may be partly scrolled out of its window; cutting it to the clip rectangle keeps
    // presses on neighbouring widgets from counting as presses on the form.
    FVisibleMin = {std::max(FOrigin.x, clipMin.x), std::max(FOrigin.y, clipMin.y)};
    FVisibleMax = {std::min(FOrigin.x + size.x, clipMax.x),
                   std::min(FOrigin.y + size.y, clipMax.y)};
    if (FContext.Session.Testing()) return;
    // Needs the visible part computed above, and comes before the aids because it may move the
    // drag, which changes the guides, selection and rubber band drawn next.
    ScrollAtEdge();
    if (ShowRegions) DrawRegions(list);
    DrawNonVisual(list);
    DrawSelection(list);
    DrawGuides(list);
    DrawRubberBand(list);
}

void TFormView::DrawNonVisual(ImDrawList& list) {
    if (FNonVisualGeneration != FContext.Generation) {
        FNonVisual = FContext.Session.NonVisualComponents();
        FNonVisualGeneration = FContext.Generation;
    }
    for (const TNonVisualView& icon : FNonVisual) {
        const ImVec2 min = Screen(icon.Bounds.Left, icon.Bounds.Top);
        const ImVec2 max = Screen(icon.Bounds.Right, icon.Bounds.Bottom);
        list.AddRectFilled(min, max, IM_COL32(0xF0, 0xF0, 0xF0, 255));
        list.AddRect(min, max, IM_COL32(0x80, 0x80, 0x80, 255));
        const TPaletteBitmap bitmap = FBitmapOf(icon.ClassName);
        if (bitmap.Texture) {
            const ImVec2 size(static_cast<float>(bitmap.Width * Zoom),
                              static_cast<float>(bitmap.Height * Zoom));
            const ImVec2 at(std::floor((min.x + max.x - size.x) / 2),
                            std::floor((min.y + max.y - size.y) / 2));
            list.AddImage(bitmap.Texture, at, ImVec2(at.x + size.x, at.y + size.y));
        } else {
            // A class without a bitmap (a placeholder's): its name's first letter.
            const std::string letter = icon.ClassName.size() > 1 && icon.ClassName[0] == 'T'
                                           ? icon.ClassName.substr(1, 1)
                                           : icon.ClassName.substr(0, 1);
            const ImVec2 text = ImGui::CalcTextSize(letter.c_str());
            list.AddText(ImVec2(std::floor((min.x + max.x - text.x) / 2),
                                std::floor((min.y + max.y - text.y) / 2)),
                         IM_COL32(0x40, 0x40, 0x40, 255), letter.c_str());
        }
        if (icon.Selected)
            list.AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2),
                         IM_COL32(0, 0, 0, 255), 0, 0, 2);
    }
}

void TFormView::DrawGuides(ImDrawList& list) {
    if (!Dragging()) return;
    for (const TDesignGuide& guide : FContext.Session.Guides()) {
        // Position is the x of a vertical guide and the y of a horizontal one; From and To run
        // along the other axis.
        const ImVec2 from = guide.Vertical ? Screen(guide.Position, guide.From)
                                           : Screen(guide.From, guide.Position);
        const ImVec2 to =
            guide.Vertical ? Screen(guide.Position, guide.To) : Screen(guide.To, guide.Position);
        list.AddLine(ImVec2(from.x + 0.5f, from.y + 0.5f), ImVec2(to.x + 0.5f, to.y + 0.5f),
                     IM_COL32(0x20, 0x60, 0xF0, 255));
    }
}

void TFormView::DrawRegions(ImDrawList& list) {
    if (FRegionsGeneration != FContext.Generation) {
        FRegions = FContext.Session.RegionOverlay();
        FRegionsGeneration = FContext.Generation;
    }
    for (const TOverlayRegion& region : FRegions) {
        const ImU32 tint = RegionTint(region.Name);
        // A span is one row of form pixels with X1 excluded: X0 2, X1 5, Y 4 at Zoom 2 fills 6 by
        // 2 screen pixels.
        for (const TRegionSpan& span : region.Spans)
            list.AddRectFilled(Screen(span.X0, span.Y), Screen(span.X1, span.Y + 1), tint);
    }
}

// The reference is to the cached copy, whose contents are replaced by the first call after the
// generation changes.
const TSelectionView& TFormView::Selection() {
    if (FSelectionGeneration != FContext.Generation) {
        FSelection = FContext.Session.Selection();
        FSelectionGeneration = FContext.Generation;
    }
    return FSelection;
}

// Works over two frames. One frame sets a new scroll position, which ImGui applies to the next;
// there FOrigin has moved, so the same mouse position maps to another form point and is sent as a
// move. Without that the drag would lag until the mouse itself moved.
void TFormView::ScrollAtEdge() {
    // The view moved under a pointer held still: the drag follows to where it now points.
    if (FEdgeScroll) {
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        const SDL_Point at =
            FormPoint(static_cast<int>(std::floor(mouse.x)), static_cast<int>(std::floor(mouse.y)));
        FContext.Session.PointerMove(at.x, at.y, DesignShiftNow());
        FContext.Changed();
    }
    FEdgeScroll = false;
    if (!(FHeldButtons & SDL_BUTTON_LMASK)) return;
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const float step = 8.0f * static_cast<float>(Zoom);
    // Gives the scroll for one axis: up to 8 form pixels a frame, but never past the end. At the
    // left edge with Zoom 1 and scroll 5 it gives -5, and at scroll 0 nothing. The upper test uses
    // max - 1 because the visible range excludes max.
    const auto along = [&](float at, float min, float max, float scroll, float scrollMax) {
        if (at <= min && scroll > 0) return -std::min(step, scroll);
        if (at >= max - 1 && scroll < scrollMax) return std::min(step, scrollMax - scroll);
        return 0.0f;
    };
    const float dx =
        along(mouse.x, FVisibleMin.x, FVisibleMax.x, ImGui::GetScrollX(), ImGui::GetScrollMaxX());
    const float dy =
        along(mouse.y, FVisibleMin.y, FVisibleMax.y, ImGui::GetScrollY(), ImGui::GetScrollMaxY());
    if (dx != 0) ImGui::SetScrollX(ImGui::GetScrollX() + dx);
    if (dy != 0) ImGui::SetScrollY(ImGui::GetScrollY() + dy);
    FEdgeScroll = dx != 0 || dy != 0;
}

void TFormView::DrawSelection(ImDrawList& list) {
    // Called to refresh FSelection, which the lines below read directly.
    Selection();
    // One control has black handles that resize it; several have grey ones that only show.
    const ImU32 colour =
        FSelection.Bounds.size() == 1 ? IM_COL32(0, 0, 0, 255) : IM_COL32(128, 128, 128, 255);
    for (const TDesignRect& handle : FSelection.Handles)
        list.AddRectFilled(Screen(handle.Left, handle.Top), Screen(handle.Right, handle.Bottom),
                           colour);
}

void TFormView::DrawRubberBand(ImDrawList& list) {
    const TDesignRect band = FContext.Session.RubberBand();
    if (band.IsEmpty()) return;
    const ImVec2 min = Screen(band.Left, band.Top), max = Screen(band.Right, band.Bottom);
    // A white frame with a black one just inside it shows up on light and dark forms alike.
    list.AddRect(min, max, IM_COL32(255, 255, 255, 255));
    list.AddRect(ImVec2(min.x + 1, min.y + 1), ImVec2(max.x - 1, max.y - 1),
                 IM_COL32(0, 0, 0, 255));
}

// A press on an unselected component selects it alone, and one that hits no component clears the
// selection. The menu is not opened here, just asked for through FMenuWanted.
void TFormView::PickForMenu(const SDL_Point& at) {
    TDesignSession& session = FContext.Session;
    const std::string pressed = session.HitTest(at.x, at.y).Component;
    const std::vector<std::string> selected = session.Selection().Names;
    // A right click on the selection keeps it, so that the menu acts on all of it.
    if (std::find(selected.begin(), selected.end(), pressed) == selected.end())
        session.Select(pressed.empty() ? std::vector<std::string>{} : std::vector{pressed});
    FMenuWanted = true;
}

bool TFormView::TakeMenuRequest() {
    // Reading clears the request, so one right click opens the menu once.
    return std::exchange(FMenuWanted, false);
}

// True means the form took the event. A press must start over the form, but from then on its moves
// and release go to the session wherever the pointer is, tracked by FHeldButtons.
bool TFormView::HandlePointer(const SDL_Event& event) {
    TDesignSession& session = FContext.Session;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const std::optional<TDesignButton> button = DesignButtonOf(event.button.button);
        if (!button || !Over(event.button.x, event.button.y)) return false;
        const SDL_Point at = FormPoint(event.button.x, event.button.y);
        FHeldButtons |= SDL_BUTTON(event.button.button);
        FPointerInside = true;
        // The selection is settled before the session sees the press.
        if (*button == TDesignButton::Right && !session.Testing()) PickForMenu(at);
        session.PointerDown(at.x, at.y, *button, DesignShiftNow());
        // A second press that does not go on to drag (right after a placing click it often
        // does) asks for the glyph editor at its release.
        FDoubleClick = *button == TDesignButton::Left && event.button.clicks == 2 &&
                       !session.Testing() && session.ChosenClass().empty();
        FContext.Changed();
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        const std::optional<TDesignButton> button = DesignButtonOf(event.button.button);
        const Uint32 mask = SDL_BUTTON(event.button.button);
        // A release whose press did not begin on the form is left to others.
        if (!button || !(FHeldButtons & mask)) return false;
        FHeldButtons &= ~mask;
        const SDL_Point at = FormPoint(event.button.x, event.button.y);
        // The drag status is read before PointerUp, which ends the drag.
        if (*button == TDesignButton::Left && FDoubleClick && session.DragStatus().empty())
            FContext.GlyphEditorWanted = true;
        FDoubleClick = false;
        session.PointerUp(at.x, at.y, *button, DesignShiftNow());
        FContext.Changed();
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (FHeldButtons || Over(event.motion.x, event.motion.y)) {
            const SDL_Point at = FormPoint(event.motion.x, event.motion.y);
            FPointerInside = true;
            session.PointerMove(at.x, at.y, DesignShiftNow());
            // Only a drag changes the form, a rubber band neither the form nor the selection
            // until it is let go; a hover changes the looks of a form under test.
            if ((FHeldButtons && session.RubberBand().IsEmpty()) || session.Testing())
                FContext.Changed();
            return true;
        }
        // The session hears of the pointer leaving once, on the first move outside, not on each
        // one.
        if (!FPointerInside) return false;
        FPointerInside = false;
        session.PointerLeave();
        return true;
    }
    case SDL_WINDOWEVENT:
        // With a button held, leaving the window is ignored so that the drag can go on outside it.
        if (event.window.event != SDL_WINDOWEVENT_LEAVE || !FPointerInside || FHeldButtons)
            return false;
        FPointerInside = false;
        session.PointerLeave();
        return true;
    default:
        return false;
    }
}
