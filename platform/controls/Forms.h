// SPDX-License-Identifier: MIT
#pragma once
// The form: the root parent. It owns the client surface its controls draw on, and a host
// drives it:
//   - painting: controls call Invalidate, which collects a dirty rectangle; the host calls
//     ProcessPaint (or PaintNow for a given area) and shows Surface();
//   - mouse: MouseMove / MouseDown / MouseUp in client coordinates, as a control's handlers
//     take them, DoubleClick for a whole double click, MouseLeaveForm when the pointer leaves
//     the window.
// Routing: a press goes to the innermost visible, enabled control under the pointer (through
// parents that are themselves visible and enabled), which then captures the mouse: it gets
// every move and the release wherever the pointer is, in its own client coordinates, until all
// buttons are up. A left release inside the pressing control calls its Click, then MouseUp.
// The innermost control under the pointer (enabled or not) gets CM_MOUSEENTER and
// CM_MOUSELEAVE as the pointer moves between controls or leaves the form. A second press of
// the same button on the same control within the double-click time and distance carries
// ssDouble, calls DblClick first and ends in no Click. A press or release away from the last
// move first moves the pointer there. Handlers may destroy controls or the form itself; the
// router checks after each call and touches nothing that is gone. Controls get the pointer
// through messages (WM_MOUSEMOVE, WM_LBUTTONDOWN, CM_CLICK ...), so that any control class
// can take them in its WndProc.
#include "platform/components/Component.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <functional>
#include <optional>

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Its own list: the client size stands for Width and Height, which are read but never
    // written, and the control's Cursor and Hint are not published.
    static const TClassInfo& StaticClassInfo();

    // A form is always a root, in code and in form files: SetParent raises EInvalidOperation
    // for any parent, and a form the reader finds inside another stays without one.
    void SetParent(TWinControl* parent) override;
    bool HasParent() const override { return false; }
    TComponent* GetParentComponent() const override { return nullptr; }
    void SetParentComponent(TComponent* parent) override { (void)parent; }

    // The form has no frame here: its size is its client size, at most a surface's
    // (MaxSurfaceSide, MaxSurfacePixels); SetBounds raises EInvalidOperation beyond it and
    // changes nothing. A new size resizes the surface, moves anchored controls and repaints
    // everything.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
    void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
    void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

    // Kept for form files written by designers; they change nothing here.
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    // The pixels of a new size are made when first asked for: forms built only to be read,
    // compared or written never need them, and a load that sets the size several times erases
    // once. What they hold is the same as if each size had been made at once.
    TSurface& Surface() { return SizedSurface(); }
    const TSurface& Surface() const { return SizedSurface(); }
    TSurface* DrawingSurface() override { return &SizedSurface(); }

    // Painting.
    void InvalidateRect(const TRect& rect) override;
    void RepaintRect(const TRect& rect) override { PaintNow(rect); }
    bool NeedsPaint() const { return !FDirty.IsEmpty(); }
    TRect DirtyRect() const { return FDirty; }
    // Paints the dirty area, if any, and clears it.
    void ProcessPaint();
    // Erases the area with Color and paints the visible controls that meet it, bottom first,
    // each with its canvas clipped to the area.
    void PaintNow(const TRect& rect);

    // Mouse input in client coordinates; any int point is taken.
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // A whole double click: press, release, press with ssDouble, release.
    void DoubleClick(TMouseButton button, TShiftState shift, int x, int y);
    void MouseLeaveForm();
    TControl* CaptureControl() const { return FCapture; }
    TControl* MouseControl() const { return FHover; }

    // Milliseconds of a steady clock; replaceable so that double clicks can be tested and
    // replayed without real time passing.
    using TClock = std::function<std::int64_t()>;
    void SetClock(TClock clock);
    static constexpr int DoubleClickTime = 500; // milliseconds
    static constexpr int DoubleClickArea = 4;   // pixels either way

protected:
    // The caption is the window's title and the font is the controls': neither shows in the
    // client area, so neither repaints it.
    void CMTextChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    // Drops the capture of a control that can no longer take input, and the controls under
    // the pointer or last pressed that are no longer on the form.
    void DescendantsChanged() override;
    void Resizing(int width, int height) override;
    void Resized(int oldWidth, int oldHeight) override;

private:
    void SetHover(TControl* control);
    // A press or release where the pointer was not last seen moves it there first, as a real
    // pointer would have.
    void MoveTo(TShiftState shift, int x, int y);
    // Whether control sits on this form through parents that are all visible (and enabled,
    // with enabled).
    bool Reaches(const TControl* control, bool visible, bool enabled) const;
    TSurface& SizedSurface() const {
        if (FPendingSize) [[unlikely]]
            MakePendingSize();
        return FSurface;
    }
    void MakePendingSize() const;

    bool FOldCreateOrder = false;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    // The surface waits for its next size, erased to its colour, when FPendingSize is set.
    struct TPendingSize {
        int Width, Height;
        std::uint32_t Fill;
    };
    mutable TSurface FSurface;
    mutable std::optional<TPendingSize> FPendingSize;
    TRect FDirty;

    TControl* FCapture = nullptr;
    TControl* FHover = nullptr;
    TSet<TMouseButton> FButtonsDown;
    TPoint FPointer;
    bool FPointerKnown = false;
    bool FClickPending = false; // the left press began on the capture control
    struct TLastPress {
        TControl* Control = nullptr;
        TMouseButton Button = mbLeft;
        int X = 0;
        int Y = 0;
        std::int64_t Time = 0;
        bool Valid = false;
    } FLastPress;
    TClock FClock;
};

// Registers the platform's own creatable classes, TForm and TPopupMenu, with the class registry.
void RegisterControlClasses();
