/*
 * Creates and destroys the button's owned objects, publishes its properties and takes writes to
 * them. The constructor makes one glyph and one colour object and points the change handler of
 * both at UpdateChanges. Later writes copy values into those same objects, so the handlers stay
 * attached. Setters draw nothing themselves: they lead to Invalidate, and the next paint rebuilds
 * the regions from the stored fields. ReleaseOwned is the shared teardown for the destructor and
 * for a constructor that fails part-way.
 */
#include "control/KvZarnButton.h"

#include "control/RegionRoles.h"
#include "platform/regions/RegionApi.h"

#if !defined(ZARN_VCL_GENERATION)
#error "ZARN_VCL_GENERATION must be 50 or 30"
#elif ZARN_VCL_GENERATION == 50
constexpr TVclGeneration kGeneration = TVclGeneration::Vcl50;
#elif ZARN_VCL_GENERATION == 30
constexpr TVclGeneration kGeneration = TVclGeneration::Vcl30;
#else
#error "ZARN_VCL_GENERATION must be 50 or 30"
#endif

namespace {
TBitmap* MakeBitmap() {
    return new TBitmap;
}
} // namespace

// Initialised with a constant address, so it is already set when constructors of static objects in
// other units run.
TBitmap* (*TKvZarnButton::NewBitmap)() = &MakeBitmap;

const TEnumInfo& TKvZarnButton::ButtonShapeInfo() {
    // The names stand in enumerator order, so position 1, shEllipse, matches the enumerator's
    // value 1.
    static const TEnumInfo info{"TButtonShape", {"shDiamond", "shEllipse"}};
    return info;
}

const TEnumInfo& TKvZarnButton::StyleInfo() {
    static const TEnumInfo info{"TStyle", {"stFlat", "stRaised"}};
    return info;
}

const TClassInfo& TKvZarnButton::StaticClassInfo() {
    // The lambda runs on the first call only; later calls return the same description. The order
    // of the Publish calls is the declaration order of the properties, so moving one changes the
    // published list.
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TKvZarnButton;
        TClassInfo& c = TClassInfo::Define("TKvZarnButton", &TGraphicControl::StaticClassInfo(),
                                           ComponentFactory<TKvZarnButton>());
        auto inherited = [&c](const char* name) {
            c.Publish(TControl::InheritedProperty(name, kGeneration));
        };
        // A Vcl30 build skips these two, and its own list starts with ButtonShape.
        if (kGeneration == TVclGeneration::Vcl50) {
            inherited("Anchors");
            inherited("Constraints");
        }
        c.Publish(
            Enumeration<T>("ButtonShape", ButtonShapeInfo(), &T::ButtonShape, &T::SetButtonShape));
        inherited("Caption");
        inherited("DragCursor");
        inherited("DragMode");
        inherited("Enabled");
        inherited("Font");
        c.Publish(Object<T, TZarnGlyph>("Glyphs", &TZarnGlyph::StaticClassInfo(), &T::Glyphs,
                                        &T::SetGlyphs));
        c.Publish(Object<T, TZarnColor>("ColorOptions", &TZarnColor::StaticClassInfo(),
                                        &T::ColorOptions, &T::SetColorOptions));
        inherited("ParentFont");
        inherited("ParentShowHint");
        inherited("PopupMenu");
        c.Publish(Enumeration<T>("ButtonStyle", StyleInfo(), &T::ButtonStyle, &T::SetStyle));
        inherited("ShowHint");
        inherited("Visible");
        // The five click events are bound to their fields directly, with no setter, because
        // assigning a handler changes nothing that is drawn.
        c.Publish(Event<T>("OnBtnLeftClick", "TNotifyEvent", &T::FOnBtnLeftClick));
        c.Publish(Event<T>("OnBtnRightClick", "TNotifyEvent", &T::FOnBtnRightClick));
        c.Publish(Event<T>("OnBtnTopClick", "TNotifyEvent", &T::FOnBtnTopClick));
        c.Publish(Event<T>("OnBtnBottomClick", "TNotifyEvent", &T::FOnBtnBottomClick));
        c.Publish(Event<T>("OnBtnCenterClick", "TNotifyEvent", &T::FOnBtnCenterClick));
        inherited("OnDragDrop");
        inherited("OnDragOver");
        inherited("OnEndDrag");
        inherited("OnMouseDown");
        inherited("OnMouseUp");
        inherited("OnMouseMove");
        return c;
    }();
    return info;
}

void RegisterZarnClasses() {
    RegisterClass(TKvZarnButton::StaticClassInfo());
}

TKvZarnButton::TKvZarnButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    // C++ runs no destructor for a constructor that throws: release what exists here.
    try {
        // One letter per region, in the order of the Character numbers in Role: C centre, L left,
        // R right, T top, B bottom.
        SetCaption("CLRTB");
        SetEnabled(true);
        FButtonShape = shEllipse;
        FButtonStyle = stFlat;
        // Stored in the field before any bitmap is made, so that ReleaseOwned can reach the
        // bitmaps already created. If the third NewBitmap throws, the left and right ones are
        // deleted through FGlyphs.
        FGlyphs = new TZarnGlyph;
        FGlyphs->FPicLeft = NewBitmap();
        FGlyphs->FPicRight = NewBitmap();
        FGlyphs->FPicTop = NewBitmap();
        FGlyphs->FPicBottom = NewBitmap();
        FGlyphs->FPicCenter = NewBitmap();
        FGlyphs->FOnGlyphChange = TNotifyEvent::Of(this, &TKvZarnButton::UpdateChanges);
        FColorOptions = new TZarnColor;
        FColorOptions->FColorHigh = clBtnHighlight;
        FColorOptions->FColorLow = clBtnShadow;
        FColorOptions->FButtonPressed = clBtnHighlight;
        FColorOptions->FButtonPointed = clSilver;
        FColorOptions->FButtonFace = clBtnFace;
        FColorOptions->FOnColorChange = TNotifyEvent::Of(this, &TKvZarnButton::UpdateChanges);
        SetHeight(49);
        FPressed = false;
        SetVisible(true);
        SetWidth(73);
    } catch (...) {
        ReleaseOwned();
        throw;
    }
}

TKvZarnButton::~TKvZarnButton() {
    ReleaseOwned();
}

// The bitmaps go first because they are reached through FGlyphs. Each pointer is cleared after its
// delete, so a second call only deletes null pointers, which does nothing.
void TKvZarnButton::ReleaseOwned() {
    if (FGlyphs) {
        delete FGlyphs->FPicLeft;
        FGlyphs->FPicLeft = nullptr;
        delete FGlyphs->FPicRight;
        FGlyphs->FPicRight = nullptr;
        delete FGlyphs->FPicTop;
        FGlyphs->FPicTop = nullptr;
        delete FGlyphs->FPicBottom;
        FGlyphs->FPicBottom = nullptr;
        delete FGlyphs->FPicCenter;
        FGlyphs->FPicCenter = nullptr;
    }
    delete FGlyphs;
    FGlyphs = nullptr;
    delete FColorOptions;
    FColorOptions = nullptr;
    FreeRegion();
}

void TKvZarnButton::FreeRegion() {
    for (TPosisi position : kRegionSetOrder) {
        // RegionOf returns a reference to the field, so the assignment after this call clears the
        // member itself and no stale handle is left for the next paint or the destructor.
        DeleteObject(RegionOf(position));
        RegionOf(position) = 0;
    }
    // The aliases pointed into the set just freed.
    FCurrentRegion = 0;
    // With no previous region, the next MouseMove over one of the five regions draws the pointed
    // look again after a repaint.
    FPreviousRegion = 0;
}

void TKvZarnButton::UpdateChanges(TObject*) {
    if (ComponentState().Contains(csLoading)) return;
    Invalidate();
}

// Hit tests keep using the old shape's regions until the requested paint has rebuilt them.
void TKvZarnButton::SetButtonShape(TButtonShape Value) {
    if (Value == FButtonShape) return;
    FButtonShape = Value;
    Invalidate();
}

void TKvZarnButton::SetStyle(TStyle Value) {
    if (Value == FButtonStyle) return;
    FButtonStyle = Value;
    Invalidate();
}

// Values are not compared first, so any non-null argument ends in a notice, sent once after all
// five bitmaps are assigned.
void TKvZarnButton::SetGlyphs(const TZarnGlyph* Value) {
    if (!Value) return;
    FGlyphs->FPicLeft->Assign(Value->FPicLeft);
    FGlyphs->FPicRight->Assign(Value->FPicRight);
    FGlyphs->FPicTop->Assign(Value->FPicTop);
    FGlyphs->FPicBottom->Assign(Value->FPicBottom);
    FGlyphs->FPicCenter->Assign(Value->FPicCenter);
    FGlyphs->DoChanges();
}

void TKvZarnButton::SetColorOptions(const TZarnColor* Value) {
    if (!Value) return;
    TZarnColor* own = FColorOptions;
    const bool changed =
        own->FColorHigh != Value->FColorHigh || own->FColorLow != Value->FColorLow ||
        own->FButtonPressed != Value->FButtonPressed ||
        own->FButtonPointed != Value->FButtonPointed || own->FButtonFace != Value->FButtonFace;
    // Equal colours send no notice, which also covers being handed the button's own ColorOptions
    // object.
    if (!changed) return;
    own->FColorHigh = Value->FColorHigh;
    own->FColorLow = Value->FColorLow;
    own->FButtonPressed = Value->FButtonPressed;
    own->FButtonPointed = Value->FButtonPointed;
    own->FButtonFace = Value->FButtonFace;
    own->DoChanges();
}

void TKvZarnButton::CMEnabledChanged(TMessage& Message) {
    TGraphicControl::CMEnabledChanged(Message);
    Invalidate();
}

// The letters on the regions come from the caption, so new text needs a repaint.
void TKvZarnButton::CMTextChanged(TMessage&) {
    Invalidate();
}
