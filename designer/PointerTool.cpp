// SPDX-License-Identifier: MIT
#include "designer/PointerTool.h"

#include "designer/FormAccess.h"
#include "designer/NonVisual.h"
#include "designer/PaletteView.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

// A press moves nothing until the pointer has gone this far from where it was pressed.
constexpr int kDragThreshold = 3;

// Sorts the corners, so a drag up or to the left gives a proper rectangle too: (50, 40) to (10,
// 60) becomes 10, 40, 50, 60.
TRect Normalized(int x0, int y0, int x1, int y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

TDesignRect ToDesignRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The other controls of the parent, which a dragged control lines up with.
std::vector<TRect> SiblingBounds(const TWinControl& parent,
                                 const std::unordered_set<const TComponent*>& dragged) {
    std::vector<TRect> bounds;
    // Hidden controls give no lines the user could see, and dragged ones would offer lines that
    // move along with the drag.
    for (const TControl* c : ControlsOf(parent))
        if (c->Visible() && !dragged.contains(c)) bounds.push_back(c->BoundsRect());
    return bounds;
}

// A corner handle answers yes to one horizontal and one vertical test of these four, so it resizes
// both ways.
bool MovesLeft(int handle) {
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

std::string PositionText(const TRect& r) {
    return std::to_string(r.Left) + ", " + std::to_string(r.Top) + "  " +
           std::to_string(r.Width()) + " x " + std::to_string(r.Height());
}

} // namespace

// Alt switches the grid off for as long as it is held. With a grid of 8, 11 goes to 8 and 12 to
// 16, as the middle rounds up.
int TPointerTool::Snap(int value, unsigned shift) const {
    return FSnap && !(shift & dsAlt) ? SnapToGridStep(value, FGridSize) : value;
}

// Snaps on a grid that starts at origin: with origin 5 and a grid of 8, 20 is 15 from the origin,
// which snaps to 16 and gives 21.
int TPointerTool::SnapFrom(int origin, int value, unsigned shift) const {
    return origin + Snap(value - origin, shift);
}

TDesignResult TPointerTool::SetGridSize(int size) {
    // A refused size leaves the current one in force.
    if (size < kMinGridSize || size > kMaxGridSize)
        return TDesignResult::Refused("the grid size is " + std::to_string(kMinGridSize) + " to " +
                                      std::to_string(kMaxGridSize) + " pixels, not " +
                                      std::to_string(size));
    FGridSize = size;
    return {};
}

TDesignResult TPointerTool::ChooseClass(const std::string& className) {
    if (className.empty()) {
        FChosenClass.clear();
        return {};
    }
    const TClassInfo* info = FindPaletteClass(className);
    if (!info) return TDesignResult::Refused("class " + className + " is not on the palette");
    // The lookup ignores case, so the class's own spelling is kept instead of the caller's.
    FChosenClass = info->Name();
    return {};
}

TDesignHit TPointerTool::HitTest(int x, int y) {
    const TDesignForm& form = FDocument.Form();
    const std::vector<TControl*> controls = FSelection.Controls();
    // Handles are tested before anything else, because they lie over the controls and icons around
    // them. They count only while a single control is selected. The index is returned as the
    // handle, so HandlesOf must list them in the order of the dh constants.
    if (controls.size() == 1) {
        const std::vector<TRect> handles = TDesignSelection::HandlesOf(*controls.front());
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (PtInRect(handles[i], {x, y}))
                return {DesignName(*controls.front(), form), static_cast<int>(i)};
    }
    if (const TComponent* icon = NonVisualAt(FDocument.NonVisual(), x, y))
        return {icon->Name(), dhNone};
    if (TControl* c = FDocument.ControlAt(x, y)) return {DesignName(*c, form), dhNone};
    return {};
}

TDesignRect TPointerTool::RubberBand() const {
    if (FDrag.Kind != TDrag::Band && FDrag.Kind != TDrag::Place) return {};
    return ToDesignRect(FDrag.Area);
}

// ---- Pointer --------------------------------------------------------------------------------

void TPointerTool::PointerDown(int x, int y, TDesignButton button, unsigned shift) {
    // A second press during a drag is ignored, so the drag keeps its start and its change.
    if (button != TDesignButton::Left || FDrag.Kind != TDrag::None) return;
    TDesignForm& form = FDocument.Form();
    // Pointer moves without a press also go through DragTo and can set Started, so each press
    // begins with a fresh record.
    FDrag = {};
    FDrag.StartX = x;
    FDrag.StartY = y;
    if (!FChosenClass.empty()) {
        // Into the container under the press, on its grid.
        TWinControl& parent = ContainerOf(FDocument.ControlAt(x, y), form);
        // An empty Parent stands for the form. Components are held by name during a drag and
        // looked up again at each use.
        if (&parent != &form) FDrag.Parent = parent.Name();
        FDrag.Kind = TDrag::Place;
        // PlaceArea reads the start point and the parent from FDrag, so both are set before it.
        // The area is empty at first, as both corners are the same point.
        FDrag.Area = PlaceArea(x, y, shift);
        return;
    }
    const TDesignHit hit = HitTest(x, y);
    if (TComponent* icon = form.FindComponent(hit.Component); icon && IsNonVisual(form, *icon)) {
        PressIcon(*icon, shift);
        return;
    }
    auto* pressed = dynamic_cast<TControl*>(FindDesignComponent(form, hit.Component));
    // Ctrl on a control that holds others selects among those by a band, as on the form.
    const bool bandInside = pressed && (shift & dsCtrl) && hit.Handle == dhNone;
    if (!pressed || bandInside) {
        FDrag.Kind = TDrag::Band;
        // Kept from the press, so releasing Shift during the drag does not change what the band
        // does.
        FDrag.AddToSelection = shift & dsShift;
        FDrag.Area = {x, y, x, y};
        if (bandInside) {
            FDrag.Pressed = DesignName(*pressed, form);
            auto* holder = dynamic_cast<TWinControl*>(pressed);
            // A control that holds nothing has nothing to select inside, so the band works among
            // its siblings instead.
            if (!holder || holder->ControlCount() == 0) holder = pressed->Parent();
            if (holder && holder != &form) FDrag.Parent = DesignName(*holder, form);
        }
        if (!FDrag.AddToSelection) FSelection.Clear();
        return;
    }
    if (hit.Handle == dhNone && (shift & dsShift)) {
        // The drag kind is still None here, so the moves and the release that follow do nothing.
        FSelection.Toggle(pressed);
        return;
    }
    // A control that is already selected keeps the whole selection, so that a press on one of
    // several moves them all.
    if (!FSelection.Contains(pressed)) FSelection.Set({pressed});
    FDrag.Kind = hit.Handle == dhNone ? TDrag::Move : TDrag::Resize;
    FDrag.Handle = hit.Handle;
    // The pressed control comes first: the grid places it, the others keep their distance.
    FDrag.Controls = {DesignName(*pressed, form)};
    // Origins runs parallel to Controls: the same index gives a control and its bounds before the
    // drag.
    FDrag.Origins = {pressed->BoundsRect()};
    // A resize works on the pressed control alone.
    if (FDrag.Kind != TDrag::Move) return;
    for (const TControl* c : FSelection.MovedControls()) {
        // A selected container of the pressed control stays: the press moves the control.
        const auto* holder = dynamic_cast<const TWinControl*>(c);
        if (c == pressed || (holder && holder->ContainsControl(pressed))) continue;
        FDrag.Controls.push_back(DesignName(*c, form));
        FDrag.Origins.push_back(c->BoundsRect());
    }
    for (const TComponent* c : FSelection.NonVisual())
        FDrag.Icons.push_back(c->Name());
}

void TPointerTool::PointerMove(int x, int y, unsigned shift) {
    DragTo(x, y, shift);
}

void TPointerTool::PointerUp(int x, int y, TDesignButton button, unsigned shift) {
    if (button == TDesignButton::Left) EndDrag(x, y, shift);
}

// Works out each position from the bounds at the press and the whole distance since then, not from
// the last move, so that snapping errors do not add up.
void TPointerTool::DragTo(int x, int y, unsigned shift) {
    const int dx = x - FDrag.StartX;
    const int dy = y - FDrag.StartY;
    // Once started, a drag stays started: a pointer that comes back to where it was pressed brings
    // the controls back instead of freezing them.
    FDrag.Started =
        FDrag.Started || std::abs(dx) >= kDragThreshold || std::abs(dy) >= kDragThreshold;
    if (!FDrag.Started) return;
    switch (FDrag.Kind) {
    case TDrag::None:
        return;
    case TDrag::Move: {
        // Only icons are dragged. They stay where they are in the form until EndDrag; the shift is
        // just shown.
        if (FDrag.Controls.empty()) {
            FDrag.IconShift = {dx, dy};
            return;
        }
        const TRect& lead = FDrag.Origins.front();
        const TWinControl& parent = LeadParent();
        const TGuideSnap& guides = DragGuides(shift);
        TRect raw = lead;
        OffsetRect(raw, dx, dy);
        // Both edges and the centre are tried, and the nearest line decides for the whole
        // rectangle.
        const std::optional<int> gx = guides.ShiftX(XLinesOf(raw));
        const std::optional<int> gy = guides.ShiftY(YLinesOf(raw));
        // A guide goes before the grid. With the left edge at 10, dx 5 and a grid of 8, the edge
        // snaps from 15 to 16 and mx is 6; a guide line at 17 would make it 7.
        const int mx = gx ? dx + *gx : Snap(lead.Left + dx, shift) - lead.Left;
        const int my = gy ? dy + *gy : Snap(lead.Top + dy, shift) - lead.Top;
        std::vector<TRect> bounds = FDrag.Origins;
        for (TRect& r : bounds)
            OffsetRect(r, mx, my);
        SetDraggedBounds(bounds);
        FDrag.IconShift = {mx, my};
        // Computed from the snapped bounds, as guides need exact matches. Bounds are relative to
        // the parent, so its origin moves the guides into form coordinates.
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
        // An edge stops one pixel short of the opposite one, so the control cannot turn inside
        // out: for 20 to 60, pulling the left edge to 120 leaves it at 59.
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

const TGuideSnap& TPointerTool::DragGuides(unsigned shift) {
    static const TGuideSnap none;
    if (shift & dsAlt) return none;
    // The lines are gathered at the first move that needs them and kept until the drag record is
    // replaced. Looking up the dragged controls' parent and siblings on each move is saved that
    // way.
    if (!FDrag.Lines) {
        std::unordered_set<const TComponent*> dragged;
        for (const std::string& name : FDrag.Controls)
            dragged.insert(FindDesignComponent(FDocument.Form(), name));
        FDrag.Lines.emplace(SiblingBounds(LeadParent(), dragged));
    }
    return *FDrag.Lines;
}

TRect TPointerTool::PlaceArea(int x, int y, unsigned shift) const {
    const TPoint o = FormOriginOf(FDocument.ParentNamed(FDrag.Parent));
    // Both corners snap on the grid of the parent while the result stays in form coordinates. The
    // start corner is snapped again each time, so pressing or releasing Alt during the drag
    // affects it too.
    return Normalized(SnapFrom(o.X, FDrag.StartX, shift), SnapFrom(o.Y, FDrag.StartY, shift),
                      SnapFrom(o.X, x, shift), SnapFrom(o.Y, y, shift));
}

void TPointerTool::SetDraggedBounds(const std::vector<TRect>& bounds) {
    TDesignForm& form = FDocument.Form();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        auto* c = dynamic_cast<TControl*>(FindDesignComponent(form, FDrag.Controls[i]));
        // A control that is gone or already in place is passed over, so a drag that moves nothing
        // makes no change.
        if (!c || c->BoundsRect() == bounds[i]) continue;
        // The form as it was before the drag is what undo brings back.
        if (!FDrag.Change) FDrag.Change = std::make_unique<TFormChange>(form, FUndo.State());
        // Touched before its bounds are set, so the change meets the control in its old state.
        FDrag.Change->Touch(*c);
        c->SetBounds(bounds[i].Left, bounds[i].Top, bounds[i].Width(), bounds[i].Height());
    }
}

void TPointerTool::EndDrag(int x, int y, unsigned shift) {
    // The release point counts as a last move, since the pointer may have gone on since the last
    // one reported.
    DragTo(x, y, shift);
    TDesignForm& form = FDocument.Form();
    // The drag is taken out first, so the tool is already idle while the edits below run.
    TDrag drag = std::exchange(FDrag, {});
    switch (drag.Kind) {
    case TDrag::None:
        return;
    case TDrag::Move:
    case TDrag::Resize:
        if (!drag.Icons.empty() && drag.Started && (drag.IconShift.X || drag.IconShift.Y)) {
            // Icons join the change of the controls dragged with them, so one undo brings both
            // back.
            if (!drag.Change) drag.Change = std::make_unique<TFormChange>(form, FUndo.State());
            std::vector<TComponent*> icons;
            for (const std::string& name : drag.Icons)
                if (TComponent* c = form.FindComponent(name)) icons.push_back(c);
            TDesignEdits::MoveNonVisual(*drag.Change, icons, drag.IconShift.X, drag.IconShift.Y);
        }
        // A plain click has made no change and leaves no undo step.
        if (drag.Change) FUndo.Record(std::move(drag.Change));
        return;
    case TDrag::Band:
        // A click on the bare form selects it, one with Ctrl on a control that control; a band
        // the controls of its parent that it meets.
        if (drag.Area.IsEmpty()) {
            // With Shift, a click that draws no band leaves the selection as it is.
            if (drag.AddToSelection) return;
            FSelection.Clear();
            if (TComponent* pressed =
                    drag.Pressed.empty() ? nullptr : FindDesignComponent(form, drag.Pressed))
                FSelection.Set({pressed});
            return;
        }
        // Touching is enough: a control need not lie wholly inside the band. Both rectangles are
        // in form coordinates.
        for (TControl* c : ControlsOf(FDocument.ParentNamed(drag.Parent)))
            if (!IntersectRect(FormBoundsOf(*c), drag.Area).IsEmpty()) FSelection.Add(c);
        // Icons sit on the form itself, so a band inside a container leaves them out.
        if (drag.Parent.empty())
            for (TComponent* c : FDocument.NonVisual())
                if (!IntersectRect(NonVisualIconRect(*c), drag.Area).IsEmpty()) FSelection.Add(c);
        return;
    case TDrag::Place: {
        // The choice serves for one placement; the next press selects again.
        const std::string className = std::exchange(FChosenClass, {});
        // A click places at the default size, a rectangle at its own.
        TWinControl& parent = FDocument.ParentNamed(drag.Parent);
        // Snapping can flatten a small rectangle to nothing, which then counts as a click.
        const bool sized = drag.Started && !drag.Area.IsEmpty();
        FEdits.DropIn(className, parent, drag.Area.Left, drag.Area.Top,
                      sized ? drag.Area.Width() : 0, sized ? drag.Area.Height() : 0);
        return;
    }
    }
}

void TPointerTool::CancelDrag() {
    TDrag drag = std::exchange(FDrag, {});
    // Only controls can have moved by now, so dropping the record is enough for the icons.
    if (drag.Change) FUndo.Follow(*drag.Change->Revert());
}

// ---- Non-visual components' icons -----------------------------------------------------------

void TPointerTool::PressIcon(TComponent& icon, unsigned shift) {
    if (shift & dsShift) {
        FSelection.Toggle(&icon);
        return;
    }
    if (!FSelection.Contains(&icon)) FSelection.Set({&icon});
    // The selected icons move by the pointer's own distance: there is no control to lead them.
    FDrag.Kind = TDrag::Move;
    // With no controls in the drag, DragStatus takes the position it shows from this icon.
    FDrag.Pressed = icon.Name();
    for (const TComponent* c : FSelection.NonVisual())
        FDrag.Icons.push_back(c->Name());
}

TPoint TPointerTool::DraggedIconShift(const TComponent& component) const {
    // An icon that is not part of the drag, or a drag below the threshold, gives no shift.
    if (!FDrag.Started ||
        std::find(FDrag.Icons.begin(), FDrag.Icons.end(), component.Name()) == FDrag.Icons.end())
        return {};
    return FDrag.IconShift;
}

std::vector<TNonVisualView> TPointerTool::NonVisualComponents() {
    std::vector<TNonVisualView> views;
    const std::vector<TComponent*>& icons = FDocument.NonVisual();
    if (icons.empty()) return views;
    const std::unordered_set<const TComponent*> selected(FSelection.Items().begin(),
                                                         FSelection.Items().end());
    for (TComponent* c : icons) {
        TRect at = NonVisualIconRect(*c);
        const TPoint shift = DraggedIconShift(*c);
        // The view shows the icon where it would land, while its stored position is still the old
        // one.
        OffsetRect(at, shift.X, shift.Y);
        views.push_back({c->Name(),
                         TLoadedForm::FileClassName(*c),
                         {at.Left, at.Top, at.Right, at.Bottom},
                         TLoadedForm::IsPlaceholder(*c),
                         selected.contains(c)});
    }
    return views;
}

// ---- What a drag shows besides the form -----------------------------------------------------

const TWinControl& TPointerTool::LeadParent() const {
    // Needs a drag with at least one control. A lead that is gone or has no parent falls back to
    // the form.
    const auto* lead = dynamic_cast<const TControl*>(
        FindDesignComponent(FDocument.Form(), FDrag.Controls.front()));
    return lead && lead->Parent() ? *lead->Parent() : FDocument.Form();
}

std::vector<TDesignGuide> TPointerTool::Guides() const {
    // Guides are stored for moves and resizes alone; a band or a placement shows none.
    if (!FDrag.Started || (FDrag.Kind != TDrag::Move && FDrag.Kind != TDrag::Resize)) return {};
    return FDrag.Guides;
}

std::string TPointerTool::DragStatus() const {
    if (!FDrag.Started) return {};
    switch (FDrag.Kind) {
    case TDrag::Move:
    case TDrag::Resize:
        if (FDrag.Controls.empty()) {
            const TComponent* icon = FindDesignComponent(FDocument.Form(), FDrag.Pressed);
            if (!icon) return {};
            TRect at = NonVisualIconRect(*icon);
            OffsetRect(at, FDrag.IconShift.X, FDrag.IconShift.Y);
            return PositionText(at);
        }
        if (const auto* c = dynamic_cast<const TControl*>(
                FindDesignComponent(FDocument.Form(), FDrag.Controls.front())))
            return PositionText(c->BoundsRect());
        return {};
    case TDrag::Place: {
        const TPoint o = FormOriginOf(FDocument.ParentNamed(FDrag.Parent));
        TRect area = FDrag.Area;
        // Shown relative to the parent, as the control's Left and Top will be: with the parent's
        // origin at 100, a left edge at 116 reads 16.
        OffsetRect(area, -o.X, -o.Y);
        return PositionText(area);
    }
    default:
        return {};
    }
}

// ---- Keys -----------------------------------------------------------------------------------

TDesignResult TPointerTool::Key(TDesignKey key, unsigned shift) {
    switch (key) {
    case TDesignKey::Escape:
        // During a drag Escape only takes the drag back; the selection goes with the next Escape.
        if (FDrag.Kind != TDrag::None) {
            CancelDrag();
        } else {
            FSelection.Clear();
            FChosenClass.clear();
        }
        return {};
    case TDesignKey::Delete:
        return FEdits.DeleteSelection();
    default:
        break;
    }
    // Arrow keys go by one grid step, with Ctrl by one pixel. With a grid of 8, Left gives dx -8
    // and dy 0.
    const int step = shift & dsCtrl ? 1 : FGridSize;
    const int dx = key == TDesignKey::Left ? -step : key == TDesignKey::Right ? step : 0;
    const int dy = key == TDesignKey::Up ? -step : key == TDesignKey::Down ? step : 0;
    // With Shift each selected control resizes on its own.
    if (shift & dsShift) return FEdits.ResizeSelection(dx, dy);
    return FEdits.MoveSelection(dx, dy);
}
