#include "platform/controls/Controls.h"

#include "platform/components/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/controls/CursorIdents.h"

#include <algorithm>

// ---- TSizeConstraints ------------------------------------------------------------------------

const TClassInfo& TSizeConstraints::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TSizeConstraints;
        TClassInfo& c = TClassInfo::Define("TSizeConstraints", nullptr);
        c.Publish(Integer<T>("MaxHeight", &T::MaxHeight, &T::SetMaxHeight, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MaxWidth", &T::MaxWidth, &T::SetMaxWidth, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MinHeight", &T::MinHeight, &T::SetMinHeight, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MinWidth", &T::MinWidth, &T::SetMinWidth, "TConstraintSize"))
            .WithDefault(0);
        return c;
    }();
    return info;
}

void TSizeConstraints::SetMaxHeight(int value) {
    value = std::max(value, 0);
    if (value == FMaxHeight) return;
    FMaxHeight = value;
    if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMinHeight = FMaxHeight;
    Change();
}

void TSizeConstraints::SetMaxWidth(int value) {
    value = std::max(value, 0);
    if (value == FMaxWidth) return;
    FMaxWidth = value;
    if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMinWidth = FMaxWidth;
    Change();
}

void TSizeConstraints::SetMinHeight(int value) {
    value = std::max(value, 0);
    if (value == FMinHeight) return;
    FMinHeight = value;
    if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
    Change();
}

void TSizeConstraints::SetMinWidth(int value) {
    value = std::max(value, 0);
    if (value == FMinWidth) return;
    FMinWidth = value;
    if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
    Change();
}

void TSizeConstraints::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TSizeConstraints*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    Change();
}

int TSizeConstraints::ConstrainWidth(int width) const {
    if (FMaxWidth > 0) width = std::min(width, FMaxWidth);
    return std::max(width, FMinWidth);
}

int TSizeConstraints::ConstrainHeight(int height) const {
    if (FMaxHeight > 0) height = std::min(height, FMaxHeight);
    return std::max(height, FMinHeight);
}

void TSizeConstraints::Change() {
    if (OnChange.Assigned()) OnChange(this);
}

// ---- TControl ---------------------------------------------------------------------------------

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()) {
    FFont->OnChange = TNotifyEvent::Of(this, &TControl::FontChanged);
    FConstraints->OnChange = TNotifyEvent::Of(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
    FAlive.reset();
    if (FParent) FParent->RemoveControl(this);
    FParent = nullptr;
}

const TClassInfo& TControl::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        RegisterCursorIdents();
        using namespace published;
        using T = TControl;
        TClassInfo& c = TClassInfo::Define("TControl", &TComponent::StaticClassInfo());
        c.Publish(Integer<T>("Left", &T::Left, &T::SetLeft));
        c.Publish(Integer<T>("Top", &T::Top, &T::SetTop));
        c.Publish(Integer<T>("Width", &T::Width, &T::SetWidth));
        c.Publish(Integer<T>("Height", &T::Height, &T::SetHeight));
        c.Publish(published::Cursor<T>("Cursor", &T::Cursor, &T::SetCursor)).WithDefault(crDefault);
        c.Publish(String<T>("Hint", &T::Hint, &T::SetHint));
        return c;
    }();
    return info;
}

namespace {
const TEnumInfo& AnchorKindInfo() {
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}
const TEnumInfo& DragModeInfo() {
    static const TEnumInfo info{"TDragMode", {"dmManual", "dmAutomatic"}};
    return info;
}
} // namespace

TPropInfo TControl::InheritedProperty(std::string_view name, TVclGeneration generation) {
    using namespace published;
    using T = TControl;
    const bool newer = generation == TVclGeneration::Vcl50;
    // The newer generation stores these unless an action supplies the value; actions do not
    // exist here, so the test always holds. The older one stores them unconditionally.
    auto byActionRule = [newer](TPropInfo p) {
        if (newer) p.StoredWhen<T>([](const T&) { return true; });
        return p;
    };

    if (SameText(name, "Anchors") && newer)
        return byActionRule(
                   SetOf<T>("Anchors", "TAnchors", AnchorKindInfo(), &T::Anchors, &T::SetAnchors))
            .WithDefault(TAnchors{akLeft, akTop}.Bits());
    if (SameText(name, "Caption"))
        return byActionRule(String<T>("Caption", &T::Caption, &T::SetCaption, "TCaption"));
    if (SameText(name, "Constraints") && newer)
        return Object<T, TSizeConstraints>("Constraints", &TSizeConstraints::StaticClassInfo(),
                                           &T::Constraints, &T::SetConstraints);
    if (SameText(name, "DragCursor"))
        return published::Cursor<T>("DragCursor", &T::DragCursor, &T::SetDragCursor)
            .WithDefault(crDrag);
    if (SameText(name, "DragMode"))
        return Enumeration<T>("DragMode", DragModeInfo(), &T::DragMode, &T::SetDragMode)
            .WithDefault(dmManual);
    if (SameText(name, "Enabled"))
        return byActionRule(Boolean<T>("Enabled", &T::Enabled, &T::SetEnabled)).WithDefault(1);
    if (SameText(name, "Font"))
        return Object<T, TFont>("Font", &TFont::StaticClassInfo(), &T::Font, &T::SetFont)
            .StoredWhen<T>([](const T& c) { return !c.ParentFont(); });
    if (SameText(name, "ParentFont"))
        return Boolean<T>("ParentFont", &T::ParentFont, &T::SetParentFont).WithDefault(1);
    if (SameText(name, "ParentShowHint"))
        return Boolean<T>("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint)
            .WithDefault(1);
    if (SameText(name, "PopupMenu"))
        return Reference<T, TPopupMenu>("PopupMenu", &TPopupMenu::StaticClassInfo(), &T::PopupMenu,
                                        &T::SetPopupMenu);
    if (SameText(name, "ShowHint"))
        return Boolean<T>("ShowHint", &T::ShowHint, &T::SetShowHint).StoredWhen<T>([](const T& c) {
            return !c.ParentShowHint();
        });
    if (SameText(name, "Visible"))
        return byActionRule(Boolean<T>("Visible", &T::Visible, &T::SetVisible)).WithDefault(1);
    if (SameText(name, "OnClick")) return Event<T>("OnClick", "TNotifyEvent", &T::OnClick);
    if (SameText(name, "OnDblClick")) return Event<T>("OnDblClick", "TNotifyEvent", &T::OnDblClick);
    if (SameText(name, "OnDragDrop"))
        return Event<T>("OnDragDrop", "TDragDropEvent", &T::OnDragDrop);
    if (SameText(name, "OnDragOver"))
        return Event<T>("OnDragOver", "TDragOverEvent", &T::OnDragOver);
    if (SameText(name, "OnEndDrag")) return Event<T>("OnEndDrag", "TEndDragEvent", &T::OnEndDrag);
    if (SameText(name, "OnMouseDown"))
        return Event<T>("OnMouseDown", "TMouseEvent", &T::OnMouseDown);
    if (SameText(name, "OnMouseMove"))
        return Event<T>("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
    if (SameText(name, "OnMouseUp")) return Event<T>("OnMouseUp", "TMouseEvent", &T::OnMouseUp);
    throw EPropertyError("TControl has no property " + std::string(name) +
                         (newer ? "" : " in this generation"));
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* form = dynamic_cast<TForm*>(parent)) SetParent(form);
}

void TControl::SetParent(TForm* parent) {
    if (parent == FParent) return;
    if (FParent) FParent->RemoveControl(this);
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(this);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) FShowHint = FParent->ShowHint();
    }
    SurfaceChanged();
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(FConstraints->ConstrainWidth(width), 0);
    height = std::max(FConstraints->ConstrainHeight(height), 0);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    SurfaceChanged();
    Invalidate();
}

void TControl::SetCaption(const std::string& value) {
    if (value == FText) return;
    FText = value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    Invalidate(); // the area it leaves, while it still counts as visible
    FVisible = value;
    Perform(CM_VISIBLECHANGED);
}

void TControl::SetFont(const TFont* value) {
    FFont->Assign(value);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (FParentFont && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    FParentShowHint = false;
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    if (value == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::SetConstraints(const TSizeConstraints* value) {
    if (value && value != FConstraints.get()) FConstraints->Assign(value);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::FontChanged(TObject*) {
    if (!FFollowingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ConstraintsChanged(TObject*) {
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(message);
        break;
    case CM_MOUSEENTER:
        CMMouseEnter(message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(message);
        break;
    default:
        DefaultHandler(message);
        break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::CMEnabledChanged(TMessage&) {
    if (FParent) FParent->ControlStateChanged(this);
    Invalidate();
}

void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    if (FParent) FParent->ControlStateChanged(this);
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FFollowingParentFont = true;
    FFont->Assign(FParent->Font());
    FFollowingParentFont = false;
}

void TControl::CMMouseEnter(TMessage&) {}

void TControl::CMMouseLeave(TMessage&) {}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown.Assigned()) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp.Assigned()) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove.Assigned()) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
    if (OnClick.Assigned()) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick.Assigned()) OnDblClick(this);
}

void TControl::Invalidate() {
    if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::Refresh() {
    if (FParent && FVisible) FParent->RepaintControl(this);
}

// ---- TGraphicControl --------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

const TClassInfo& TGraphicControl::StaticClassInfo() {
    static const TClassInfo& info =
        TClassInfo::Define("TGraphicControl", &TControl::StaticClassInfo());
    return info;
}

void TGraphicControl::SurfaceChanged() {
    if (Parent())
        FCanvas->Attach(&Parent()->Surface(), {Left(), Top()}, BoundsRect());
    else
        FCanvas->Detach();
}

void TGraphicControl::PaintControl(const TRect& area) {
    if (!Parent()) return;
    FCanvas->Attach(&Parent()->Surface(), {Left(), Top()}, IntersectRect(BoundsRect(), area));
    struct TRestore {
        TGraphicControl* Self;
        ~TRestore() { Self->SurfaceChanged(); }
    } restore{this};
    Paint();
}

// ---- TPopupMenu -------------------------------------------------------------------------------

const TClassInfo& TPopupMenu::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TPopupMenu", &TComponent::StaticClassInfo(),
                                                       ComponentFactory<TPopupMenu>());
    return info;
}
