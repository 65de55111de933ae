// SPDX-License-Identifier: MIT
// The session's pointer input and keys: while designing, selecting, moving, resizing and
// placing with the grid; in test mode, the form's own routing. Also what the window draws: the
// form's pixels, the grab handles, the rubber band and the regions overlay.
#include "designer/Designer.h"
#include "designer/FormAccess.h"
#include "designer/Grid.h"
#include "designer/GuideSnap.h"
#include "designer/NonVisual.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <unordered_set>

namespace {

constexpr int kHandleSize = 5;
// A press moves nothing until the pointer has gone this far from where it was pressed.
constexpr int kDragThreshold = 3;

TShiftState ShiftStateOf(unsigned shift) {
    TShiftState s;
    if (shift & dsShift) s.Include(ssShift);
    if (shift & dsCtrl) s.Include(ssCtrl);
    if (shift & dsAlt) s.Include(ssAlt);
    return s;
}

TMouseButton MouseButtonOf(TDesignButton button) {
    switch (button) {
    case TDesignButton::Right:
        return mbRight;
    case TDesignButton::Middle:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

TRect Normalized(int x0, int y0, int x1, int y1) {
    // Puts the corners in order whichever way the pointer went: from 30, 5 to 10, 20 gives 10, 5,
    // 30, 20.
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

TRect UnionOf(const TRect& a, const TRect& b) {
    // An empty rectangle adds nothing. Taken by its coordinates, the default one would stretch the
    // union to 0, 0.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TDesignRect ToDesignRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The other controls of the parent, which a dragged control lines up with.
std::vector<TRect> SiblingBounds(const TWinControl& parent,
                                 const std::unordered_set<const TComponent*>& dragged) {
    std::vector<TRect> bounds;
    // The dragged controls are left out, or a control would line up with its own old place. Bounds
    // are relative to the parent, like those of the drag.
    for (const TControl* c : ControlsOf(parent))
        if (c->Visible() && !dragged.contains(c)) bounds.push_back(c->BoundsRect());
    return bounds;
}

bool MovesLeft(int handle) {
    // A corner handle answers to two of these four tests, one for each axis, and so moves two
    // edges.
    return handle == dhTopLeft || handle == dhLeft || handle == dhBottomLeft;
}
bool MovesRight(int handle) {
    return handle == dhTopRight || handle == dhRight || handle == dhBottomRight;
}
bool MovesTop(int handle) {
    return handle == dhTopLeft || handle == dhTop || handle == dhTopRight;
}
bool MovesBottom(int handle) {
    return handle == dhBottomLeft || handle == dhBottom || handle == dhBottomRight;
}

} // namespace

int TDesigner::Snap(int value, unsigned shift) const {
    // Alt suspends the grid for this one call, whatever the session's setting.
    return FSnap && !(shift & dsAlt) ? SnapToGridStep(value, FGridSize) : value;
}

int TDesigner::SnapFrom(int origin, int value, unsigned shift) const {
    // Grid lines count from the origin instead of 0: with a step of 8 and an origin of 3 they lie
    // at 3, 11 and 19.
    return origin + Snap(value - origin, shift);
}

std::vector<TRect> TDesigner::HandlesOf(const TControl& control) const {
    const TRect r = FormBoundsOf(control);
    // Worked out wide: a control may lie at the ends of the int range, its handles just inside.
    const auto corner = [](std::int64_t middle) {
        // The upper limit leaves room for the handle's size, so that adding it to the corner
        // cannot overflow.
        return static_cast<int>(
            std::clamp<std::int64_t>(middle - kHandleSize / 2, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max() - kHandleSize));
    };
    // For a control from 10 to 50 the middles are 10, 30 and 49, and the handles start at 8, 28
    // and 47. Right is exclusive, so the last handle centres on the pixel before it.
    const int xs[] = {corner(r.Left), corner((std::int64_t{r.Left} + r.Right) / 2),
                      corner(std::int64_t{r.Right} - 1)};
    const int ys[] = {corner(r.Top), corner((std::int64_t{r.Top} + r.Bottom) / 2),
                      corner(std::int64_t{r.Bottom} - 1)};
    // Clockwise from the top-left corner, as TDesignHandle counts them.
    const int at[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    std::vector<TRect> handles;
    for (const auto& [i, j] : at)
        handles.push_back(Bounds(xs[i], ys[j], kHandleSize, kHandleSize));
    return handles;
}

TDesignHit TDesigner::HitTest(int x, int y) {
    const std::vector<TControl*> controls = SelectedControls();
    // Handles come first because they reach beyond the control and over its neighbours. They are
    // tested only for a single selected control, and the index found is the handle's number.
    if (controls.size() == 1) {
        const std::vector<TRect> handles = HandlesOf(*controls.front());
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (PtInRect(handles[i], {x, y}))
                return {DesignName(*controls.front(), *FForm), static_cast<int>(i)};
    }
    // Icons are tried before controls, so an icon lying over a control takes the press.
    if (const TComponent* icon = NonVisualAt(NonVisual(), x, y)) return {icon->Name(), dhNone};
    if (TControl* c = ControlAt(x, y)) return {DesignName(*c, *FForm), dhNone};
    return {};
}

TDesignRect TDesigner::RubberBand() {
    // Any other kind of drag gives an empty rectangle, meaning that there is no band to draw.
    if (FDrag.Kind != TDrag::Band && FDrag.Kind != TDrag::Place) return {};
    return ToDesignRect(FDrag.Area);
}

// ---- Pointer --------------------------------------------------------------------------------

void TDesigner::PointerDown(int x, int y, TDesignButton button, unsigned shift) {
    if (FTesting) {
        // Marked before and after the event, since the event can change which controls are
        // involved; both the old and the new ones then get redrawn.
        TouchPointerControls();
        FormMouseDown(*FForm, MouseButtonOf(button), ShiftStateOf(shift), x, y);
        // Buttons held down in test mode are remembered here, and PointerUp takes them out again.
        FTestButtons.push_back(MouseButtonOf(button));
        TouchPointerControls();
        return;
    }
    // A further press during a drag is ignored, so the drag's start and origins stay those of the
    // first press.
    if (button != TDesignButton::Left || FDrag.Kind != TDrag::None) return;
    FDrag = {};
    FDrag.StartX = x;
    FDrag.StartY = y;
    if (!FChosenClass.empty()) {
        // Into the container under the press, on its grid.
        TWinControl& parent = ContainerOf(ControlAt(x, y), *FForm);
        // Kept by name, and left empty for the form, as ParentNamed expects. It must be set before
        // PlaceArea, which takes its grid from that parent.
        if (&parent != FForm.get()) FDrag.Parent = parent.Name();
        FDrag.Kind = TDrag::Place;
        FDrag.Area = PlaceArea(x, y, shift);
        return;
    }
    const TDesignHit hit = HitTest(x, y);
    if (TComponent* icon = FForm->FindComponent(hit.Component);
        icon && IsNonVisual(*FForm, *icon)) {
        PressIcon(*icon, shift);
        return;
    }
    auto* pressed = dynamic_cast<TControl*>(FindDesignComponent(*FForm, hit.Component));
    // Ctrl on a control that holds others selects among those by a band, as on the form.
    const bool bandInside = pressed && (shift & dsCtrl) && hit.Handle == dhNone;
    if (!pressed || bandInside) {
        FDrag.Kind = TDrag::Band;
        FDrag.AddToSelection = shift & dsShift;
        FDrag.Area = {x, y, x, y};
        if (bandInside) {
            // Remembered for a press that never grows into a band: EndDrag then selects this
            // control.
            FDrag.Pressed = DesignName(*pressed, *FForm);
            auto* holder = dynamic_cast<TWinControl*>(pressed);
            // A pressed control that holds nothing gives way to its parent, so the band chooses
            // among its siblings.
            if (!holder || holder->ControlCount() == 0) holder = pressed->Parent();
            if (holder && holder != FForm.get()) FDrag.Parent = DesignName(*holder, *FForm);
        }
        // Without Shift the old selection goes at the press, and the band then fills an empty one.
        if (!FDrag.AddToSelection) FSelection.clear();
        return;
    }
    const auto selected = std::find(FSelection.begin(), FSelection.end(), pressed);
    // Shift toggles the control in the selection and starts no drag.
    if (hit.Handle == dhNone && (shift & dsShift)) {
        if (selected != FSelection.end())
            FSelection.erase(selected);
        else
            FSelection.push_back(pressed);
        return;
    }
    // Pressing a control that is already selected keeps the whole selection, which lets a group be
    // dragged by any of its members.
    if (selected == FSelection.end()) FSelection = {pressed};
    FDrag.Kind = hit.Handle == dhNone ? TDrag::Move : TDrag::Resize;
    FDrag.Handle = hit.Handle;
    // The pressed control comes first: the grid places it, the others keep their distance.
    FDrag.Controls = {DesignName(*pressed, *FForm)};
    // Origins runs parallel to Controls, and entry 0 is the lead in both. A resize has no further
    // entries, so it changes the pressed control only.
    FDrag.Origins = {pressed->BoundsRect()};
    if (FDrag.Kind == TDrag::Move)
        for (const TControl* c : MovedControls()) {
            // A selected container of the pressed control stays: the press moves the control.
            const auto* holder = dynamic_cast<const TWinControl*>(c);
            if (c == pressed || (holder && holder->ContainsControl(pressed))) continue;
            FDrag.Controls.push_back(DesignName(*c, *FForm));
            FDrag.Origins.push_back(c->BoundsRect());
        }
    if (FDrag.Kind == TDrag::Move)
        for (const TComponent* c : SelectedNonVisual())
            FDrag.Icons.push_back(c->Name());
}

void TDesigner::PointerMove(int x, int y, unsigned shift) {
    if (FTesting) {
        TouchPointerControls();
        FormMouseMove(*FForm, ShiftStateOf(shift), x, y);
        TouchPointerControls();
        return;
    }
    DragTo(x, y, shift);
}

void TDesigner::PointerUp(int x, int y, TDesignButton button, unsigned shift) {
    if (FTesting) {
        TouchPointerControls();
        FormMouseUp(*FForm, MouseButtonOf(button), ShiftStateOf(shift), x, y);
        std::erase(FTestButtons, MouseButtonOf(button));
        TouchPointerControls();
        return;
    }
    if (button == TDesignButton::Left) EndDrag(x, y, shift);
}

void TDesigner::PointerLeave() {
    if (!FTesting) return;
    TouchPointerControls();
    FormMouseLeave(*FForm);
}

void TDesigner::DragTo(int x, int y, unsigned shift) {
    // Measured from the press, not from the last event. Positions are always worked out from the
    // origins, so rounding to the grid does not add up along the way.
    const int dx = x - FDrag.StartX;
    const int dy = y - FDrag.StartY;
    // Once started, a drag stays started, so the pointer can come back to where it was pressed and
    // the controls follow.
    FDrag.Started =
        FDrag.Started || std::abs(dx) >= kDragThreshold || std::abs(dy) >= kDragThreshold;
    if (!FDrag.Started) return;
    switch (FDrag.Kind) {
    case TDrag::None:
        return;
    case TDrag::Move: {
        // With icons alone there is no lead control to snap, so they shift by the raw distance.
        if (FDrag.Controls.empty()) {
            FDrag.IconShift = {dx, dy};
            return;
        }
        const TRect& lead = FDrag.Origins.front();
        const TWinControl& parent = LeadParent();
        const TGuideSnap& guides = DragGuides(shift);
        TRect raw = lead;
        OffsetRect(raw, dx, dy);
        const std::optional<int> gx = guides.ShiftX(XLinesOf(raw));
        const std::optional<int> gy = guides.ShiftY(YLinesOf(raw));
        // A guide within reach wins over the grid, each axis on its own. A lead at 10 dragged by 9
        // asks the grid for 19; if that gives 16, the shift is 6.
        const int mx = gx ? dx + *gx : Snap(lead.Left + dx, shift) - lead.Left;
        const int my = gy ? dy + *gy : Snap(lead.Top + dy, shift) - lead.Top;
        std::vector<TRect> bounds = FDrag.Origins;
        // All controls take the lead's shift, which keeps the distances between them even where
        // they are off the grid.
        for (TRect& r : bounds)
            OffsetRect(r, mx, my);
        SetDraggedBounds(bounds);
        // Only noted here; the icons themselves move once, in EndDrag.
        FDrag.IconShift = {mx, my};
        FDrag.Guides = guides.GuidesOf(bounds.front(), FormOriginOf(parent));
        return;
    }
    case TDrag::Resize: {
        const TRect& o = FDrag.Origins.front();
        const TWinControl& parent = LeadParent();
        const TGuideSnap& guides = DragGuides(shift);
        // An edge within reach of a guide goes onto it, else onto the grid.
        const auto x = [&](int value) {
            const std::optional<int> g = guides.ShiftX({value});
            return g ? value + *g : Snap(value, shift);
        };
        const auto y = [&](int value) {
            const std::optional<int> g = guides.ShiftY({value});
            return g ? value + *g : Snap(value, shift);
        };
        TRect r = o;
        // The moving edge stops one pixel short of the opposite one. For a control from 10 to 50,
        // pulling the left edge to 110 leaves it at 49, so the width is 1 and the control never
        // turns over.
        if (MovesLeft(FDrag.Handle)) r.Left = std::min(x(o.Left + dx), o.Right - 1);
        if (MovesRight(FDrag.Handle)) r.Right = std::max(x(o.Right + dx), o.Left + 1);
        if (MovesTop(FDrag.Handle)) r.Top = std::min(y(o.Top + dy), o.Bottom - 1);
        if (MovesBottom(FDrag.Handle)) r.Bottom = std::max(y(o.Bottom + dy), o.Top + 1);
        SetDraggedBounds({r});
        FDrag.Guides = guides.GuidesOf(r, FormOriginOf(parent));
        return;
    }
    case TDrag::Band:
        FDrag.Area = Normalized(FDrag.StartX, FDrag.StartY, x, y);
        return;
    case TDrag::Place:
        FDrag.Area = PlaceArea(x, y, shift);
        return;
    }
}

const TGuideSnap& TDesigner::DragGuides(unsigned shift) {
    static const TGuideSnap none;
    if (shift & dsAlt) return none;
    // Built on first need and kept for the rest of the drag, as the siblings stay put meanwhile.
    // It goes when FDrag is reset.
    if (!FDrag.Lines) {
        std::unordered_set<const TComponent*> dragged;
        for (const std::string& name : FDrag.Controls)
            dragged.insert(FindDesignComponent(*FForm, name));
        FDrag.Lines.emplace(SiblingBounds(LeadParent(), dragged));
    }
    return *FDrag.Lines;
}

TRect TDesigner::PlaceArea(int x, int y, unsigned shift) const {
    const TPoint o = FormOriginOf(ParentNamed(FDrag.Parent));
    // Both corners snap to the parent's grid, while the result stays in form coordinates, as the
    // band and DropIn take them.
    return Normalized(SnapFrom(o.X, FDrag.StartX, shift), SnapFrom(o.Y, FDrag.StartY, shift),
                      SnapFrom(o.X, x, shift), SnapFrom(o.Y, y, shift));
}

void TDesigner::SetDraggedBounds(const std::vector<TRect>& bounds) {
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        auto* c = dynamic_cast<TControl*>(FindDesignComponent(*FForm, FDrag.Controls[i]));
        // A control that is already in place is skipped, so a drag that never moves anything
        // creates no change and leaves nothing to undo.
        if (!c || c->BoundsRect() == bounds[i]) continue;
        // The form as it was before the drag is what undo brings back.
        if (!FDrag.Change) FDrag.Change = std::make_unique<TFormChange>(*FForm, State());
        FDrag.Change->Touch(*c);
        c->SetBounds(bounds[i].Left, bounds[i].Top, bounds[i].Width(), bounds[i].Height());
    }
}

void TDesigner::EndDrag(int x, int y, unsigned shift) {
    // The release may come at a point no move event reported, so it is applied first as a last
    // move.
    DragTo(x, y, shift);
    // The drag is taken out of the session before its result is applied, so what follows runs with
    // no drag under way.
    TDrag drag = std::exchange(FDrag, {});
    switch (drag.Kind) {
    case TDrag::None:
        return;
    case TDrag::Move:
    case TDrag::Resize:
        // Icons move only now, by the last shift noted. When no control moved there is no change
        // yet, so it is created here, before the icons are touched.
        if (!drag.Icons.empty() && drag.Started && (drag.IconShift.X || drag.IconShift.Y)) {
            if (!drag.Change) drag.Change = std::make_unique<TFormChange>(*FForm, State());
            std::vector<TComponent*> icons;
            for (const std::string& name : drag.Icons)
                if (TComponent* c = FForm->FindComponent(name)) icons.push_back(c);
            MoveNonVisual(*drag.Change, icons, drag.IconShift.X, drag.IconShift.Y);
        }
        // Recorded directly instead of through Act, because the controls were already moved during
        // the drag.
        if (drag.Change) Record(std::move(drag.Change));
        return;
    case TDrag::Band:
        // A click on the bare form selects it, one with Ctrl on a control that control; a band
        // the controls of its parent that it meets.
        if (drag.Area.IsEmpty()) {
            // A Shift click that makes no band adds nothing and keeps the selection.
            if (drag.AddToSelection) return;
            FSelection.clear();
            if (TComponent* pressed =
                    drag.Pressed.empty() ? nullptr : FindDesignComponent(*FForm, drag.Pressed))
                FSelection = {pressed};
            return;
        }
        for (TControl* c : ControlsOf(ParentNamed(drag.Parent)))
            if (!IntersectRect(FormBoundsOf(*c), drag.Area).IsEmpty() &&
                std::find(FSelection.begin(), FSelection.end(), c) == FSelection.end())
                FSelection.push_back(c);
        // Icons belong to the form, so a band inside a container does not pick them up.
        if (drag.Parent.empty())
            for (TComponent* c : NonVisual())
                if (!IntersectRect(NonVisualIconRect(*c), drag.Area).IsEmpty() &&
                    std::find(FSelection.begin(), FSelection.end(), c) == FSelection.end())
                    FSelection.push_back(c);
        return;
    case TDrag::Place: {
        // The chosen class is used up whatever comes of the drop, so each choice places one
        // component.
        const std::string className = std::exchange(FChosenClass, {});
        // A click places at the default size, a rectangle at its own.
        TWinControl& parent = ParentNamed(drag.Parent);
        // Sizes of 0 tell DropIn to keep the control's own.
        if (!drag.Started || drag.Area.IsEmpty())
            DropIn(className, parent, drag.Area.Left, drag.Area.Top, 0, 0);
        else
            DropIn(className, parent, drag.Area.Left, drag.Area.Top, drag.Area.Width(),
                   drag.Area.Height());
        return;
    }
    }
}

void TDesigner::CancelDrag() {
    TDrag drag = std::exchange(FDrag, {});
    // Controls moved during the drag are put back through its change. Icons need nothing, since
    // they do not move before the release.
    if (drag.Change) Follow(*drag.Change->Revert());
}

// ---- Keys -----------------------------------------------------------------------------------

TDesignResult TDesigner::Key(TDesignKey key, unsigned shift) {
    if (FTesting) {
        // In test mode Escape is the only key handled here; the others are accepted without
        // effect.
        if (key == TDesignKey::Escape) LeaveTestMode();
        return {};
    }
    switch (key) {
    case TDesignKey::Escape:
        // During a drag Escape ends just that, and it takes another press to drop the selection
        // and the chosen class.
        if (FDrag.Kind != TDrag::None) {
            CancelDrag();
        } else {
            FSelection.clear();
            FChosenClass.clear();
        }
        return {};
    case TDesignKey::Delete:
        return DeleteSelection();
    default:
        return KeyMove(key, shift);
    }
}

TDesignResult TDesigner::KeyMove(TDesignKey key, unsigned shift) {
    const int step = shift & dsCtrl ? 1 : GridSize();
    // An arrow moves along one axis and leaves the other at 0, so a resize with it changes one
    // side only.
    const int dx = key == TDesignKey::Left ? -step : key == TDesignKey::Right ? step : 0;
    const int dy = key == TDesignKey::Up ? -step : key == TDesignKey::Down ? step : 0;
    if (!(shift & dsShift)) return MoveSelection(dx, dy);
    // Each selected control resizes on its own, to 1 pixel at least.
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.empty()) return Refuse("no control is selected");
    const auto resized = [](int size, int by) {
        // Summed in 64 bits, so a size near the int limit cannot overflow. A width of 3 shrunk by
        // 8 comes to -5 and is held at 1.
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{size} + by, 1, std::numeric_limits<int>::max()));
    };
    return Act([&](TFormChange& change) {
        for (TControl* c : controls) {
            change.Touch(*c);
            c->SetBounds(c->Left(), c->Top(), resized(c->Width(), dx), resized(c->Height(), dy));
        }
    });
}

// ---- Pixels ---------------------------------------------------------------------------------

void TDesigner::Touch(const TRect& rect) {
    // Clipped to the client area and gathered until UpdateFormPixels hands the union over and
    // resets it.
    FTouched = UnionOf(FTouched, IntersectRect(rect, FForm->ClientRect()));
}

void TDesigner::TouchPointerControls() {
    for (const TControl* c : PointerControls(*FForm))
        if (c) Touch(c->VisibleRect());
}

TDesignRect TDesigner::UpdateFormPixels() {
    // Taken before painting, while the form still knows what is dirty. The touched area is added
    // to cover what pointer events may have altered.
    const TRect changed = UnionOf(FForm->DirtyRect(), FTouched);
    FTouched = {};
    FForm->ProcessPaint();
    return ToDesignRect(changed);
}

TDesignPixels TDesigner::FormPixels() {
    const TSurface& surface = FForm->Surface();
    // This is a pointer into the form's surface, not a copy, so it holds only as long as the
    // surface keeps that buffer.
    return {surface.Pixels().data(), surface.Width(), surface.Height()};
}

std::vector<TOverlayRegion> TDesigner::RegionOverlay() {
    const std::vector<TControl*> controls = SelectedControls();
    // Both counts are needed: a control selected together with a non-visual component gives one
    // control but two selected, and no overlay.
    if (FSelection.size() != 1 || controls.size() != 1) return {};
    const TControl& c = *controls.front();
    const TRect at = FormBoundsOf(c);
    std::vector<TOverlayRegion> overlay;
    try {
        for (const TControlRegion& region : c.PointerRegions()) {
            TOverlayRegion& placed = overlay.emplace_back(TOverlayRegion{region.Name, {}});
            region.Pixels.ForEachRow([&](int y, std::span<const int> xs) {
                // Each row lists its edges in pairs of start and end, relative to the control.
                // With Left at 100, the edges 2, 5, 9, 12 give spans 102 to 105 and 109 to 112. An
                // unpaired last edge is ignored.
                for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                    placed.Spans.push_back({y + at.Top, xs[i] + at.Left, xs[i + 1] + at.Left});
            });
        }
    } catch (const std::exception&) {
        // Spans already gathered are dropped, so a failure shows no overlay instead of part of
        // one.
        return {};
    }
    return overlay;
}
