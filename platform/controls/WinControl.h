// SPDX-License-Identifier: MIT
#pragma once
#include "platform/components/IndexedList.h"
#include "platform/controls/ChildGrid.h"
#include "platform/controls/Control.h"
#include "platform/gdi/Surface.h"
#include "platform/graphics/Color.h"

#include <functional>

// The parent of controls: it holds them bottom first, erases its client area with Color and
// paints them over it in that order, each clipped to the area and to itself, and lets the
// pointer reach them (ControlAtPos descends through parents). It keeps its children's
// pointers, not their lifetime: a child owned elsewhere that outlives it loses its parent.
// Anchored children follow when its size changes (not while it is being loaded). A paint or a
// hit test looks only at the children near its area, through a grid of where they lie.
//
// A parent is a control too, so parents nest. One without a parent of its own is a root: it
// has no surface here (DrawingSurface is nullptr, invalidations go nowhere) until a class that
// owns one, the form, overrides the root's part: DrawingSurface, InvalidateRect, RepaintRect
// and DescendantsChanged.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    // The children, bottom first (paint order); Controls raises std::out_of_range outside
    // 0 .. ControlCount() - 1.
    int ControlCount() const { return FControls.Count(); }
    TControl* Controls(int index) const { return FControls.At(index); }
    // -1 for a control that is not a child of this one.
    int ControlIndex(const TControl* control) const { return FControls.IndexOf(control); }
    // Whether control is this one or lies inside it, at any depth.
    bool ContainsControl(const TControl* control) const;
    // Puts control on top of this one's children (control->SetParent(this)).
    void InsertControl(TControl* control);
    // Takes a child off (control->SetParent(nullptr)); a control of another parent stays.
    void RemoveControl(TControl* control);
    void BringToFront(TControl* control);
    void SendToBack(TControl* control);
    // Puts a child at position index of Controls (clamped): O(n) unless it is the top.
    void SetControlIndex(TControl* control, int index);
    // The topmost visible child containing the client point; enabled ones only unless
    // allowDisabled. With allLevels it descends into a child that is a parent itself and gives
    // the innermost control there, the parent when none of its children is under the point.
    TControl* ControlAtPos(int x, int y, bool allowDisabled = false, bool allLevels = false) const;
    // The children owned by root, in paint order, for the form writer.
    void GetChildren(const std::function<void(TComponent*)>& proc,
                     const TComponent* root) const override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    // ---- What children ask of their parent ----------------------------------------------
    // A child's parent, Enabled or Visible changed (TControl calls it on the old and the new
    // parent): the list of children follows control->Parent(), and the root drops pointer
    // state the change ends. Calling it for a control that did not change does nothing.
    void ChildChanged(TControl* control);
    // A child's bounds changed, from those given: the areas it is looked for in follow.
    void ChildMoved(TControl& control, const TRect& from);
    // Collects a part of the client area (client coordinates) for the root's next paint.
    virtual void InvalidateRect(const TRect& rect);
    // Repaints a part of the client area now (client coordinates).
    virtual void RepaintRect(const TRect& rect);
    // The surface the controls draw on: the root's; nullptr when the root owns none.
    virtual TSurface* DrawingSurface();
    // The part of the client area that shows, in root coordinates: VisibleRect, empty while
    // the control is hidden (a root counts as shown).
    TRect VisibleClientRect() const;

    // A root has no area in a parent: Invalidate collects its whole client area.
    void Invalidate() override;
    void PaintControl(const TRect& area) override;
    void SurfaceChanged() override;

protected:
    // Between the erase and the children: what the parent draws of its own (area in root
    // coordinates, within VisibleClientRect).
    virtual void PaintWindow(const TRect& area) { (void)area; }
    // Paints the visible children that meet area (root coordinates), bottom first.
    void PaintControls(const TRect& area);
    // Sends the message to every child.
    void NotifyControls(unsigned msg);
    // Something changed below: a control left, was disabled or hidden. A root whose pointer
    // routing holds controls checks them; others pass it on to their parent.
    virtual void DescendantsChanged();

    void CMVisibleChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMShowHintChanged(TMessage& message) override;
    void Resized(int oldWidth, int oldHeight) override;

private:
    // The client rectangle part in the parent's client coordinates; false when none shows.
    bool PartInParent(const TRect& rect, TRect& part) const;
    void ApplyAnchors(int oldWidth, int oldHeight);

    TIndexedList<TControl> FControls;
    TChildGrid FGrid{FControls};
    TColor FColor = clBtnFace;
};
