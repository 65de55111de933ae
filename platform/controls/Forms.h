#pragma once
// The form: a root component that owns a client surface, is the parent of graphic controls,
// paints them and routes mouse input to them. A host drives it:
//   - painting: controls call Invalidate, which collects a dirty rectangle; the host calls
//     ProcessPaint (or PaintNow for a given area) and shows Surface();
//   - mouse: MouseMove / MouseDown / MouseUp in client coordinates, DoubleClick for a whole
//     double click, MouseLeaveForm when the pointer leaves the window.
// Routing: a press goes to the topmost visible, enabled control under the pointer, which then
// captures the mouse: it gets every move and the release wherever the pointer is, until all
// buttons are up. A left release inside the pressing control calls its Click, then MouseUp.
// The control under the pointer (enabled or not) gets CM_MOUSEENTER and CM_MOUSELEAVE as the
// pointer moves between controls or leaves the form. A second press of the same button on the
// same control within the double-click time and distance carries ssDouble, calls DblClick first
// and ends in no Click. A press or release away from the last move first moves the pointer
// there. Handlers may destroy controls or the form itself; the router checks
// after each call and touches nothing that is gone.
#include "platform/components/Component.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Surface.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    void SetLeft(int value) { FLeft = value; }
    void SetTop(int value) { FTop = value; }
    // The form has no frame here: its size is its client size.
    int Width() const { return ClientWidth(); }
    int Height() const { return ClientHeight(); }
    void SetWidth(int value) { SetClientWidth(value); }
    void SetHeight(int value) { SetClientHeight(value); }
    int ClientWidth() const { return FSurface.Width(); }
    int ClientHeight() const { return FSurface.Height(); }
    // Resizes the surface, moves anchored controls and repaints everything.
    void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
    void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
    void SetClientSize(int width, int height);
    TRect ClientRect() const { return FSurface.BoundsRect(); }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    // Kept for form files written by designers; they change nothing here.
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    TSurface& Surface() { return FSurface; }
    const TSurface& Surface() const { return FSurface; }

    // The controls on this form, bottom first (paint order).
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    // The topmost visible control containing the client point; enabled ones only unless
    // allowDisabled.
    TControl* ControlAtPos(int x, int y, bool allowDisabled = false) const;
    void BringToFront(TControl* control);
    void SendToBack(TControl* control);
    void GetChildren(const std::function<void(TComponent*)>& proc,
                     const TComponent* root) const override;

    // Painting.
    virtual void InvalidateRect(const TRect& rect);
    void Invalidate() { InvalidateRect(ClientRect()); }
    bool NeedsPaint() const { return !FDirty.IsEmpty(); }
    TRect DirtyRect() const { return FDirty; }
    // Paints the dirty area, if any, and clears it.
    void ProcessPaint();
    // Erases the area with Color and paints the visible controls that meet it, bottom first,
    // each with its canvas clipped to the area.
    void PaintNow(const TRect& rect);

    // Mouse input in client coordinates.
    void MouseMove(int x, int y, TShiftState shift = {});
    void MouseDown(int x, int y, TMouseButton button, TShiftState shift = {});
    void MouseUp(int x, int y, TMouseButton button, TShiftState shift = {});
    // A whole double click: press, release, press with ssDouble, release.
    void DoubleClick(int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
    void MouseLeaveForm();
    TControl* CaptureControl() const { return FCapture; }
    TControl* MouseControl() const { return FHover; }

    // Milliseconds of a steady clock; replaceable so that double clicks can be tested and
    // replayed without real time passing.
    using TClock = std::function<std::int64_t()>;
    void SetClock(TClock clock);
    static constexpr int DoubleClickTime = 500; // milliseconds
    static constexpr int DoubleClickArea = 4;   // pixels either way

    std::weak_ptr<const bool> AliveToken() const { return FAlive; }

protected:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The control's Enabled or Visible changed: a control that can no longer take input loses
    // the capture.
    void ControlStateChanged(TControl* control);
    // Repaints a control's area now (TControl::Refresh).
    void RepaintControl(TControl* control);

private:
    void FontChanged(TObject* sender);
    void SetHover(TControl* control);
    // A press or release where the pointer was not last seen moves it there first, as a real
    // pointer would have.
    void MoveTo(int x, int y, TShiftState shift);
    void ApplyAnchors(int oldWidth, int oldHeight);

    int FLeft = 0;
    int FTop = 0;
    std::string FCaption;
    TColor FColor = clBtnFace;
    std::unique_ptr<TFont> FFont;
    bool FShowHint = false;
    bool FOldCreateOrder = false;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TSurface FSurface;
    std::vector<TControl*> FControls;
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
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// Registers the platform's own creatable classes, TForm and TPopupMenu, with the class registry.
void RegisterControlClasses();
