// SPDX-License-Identifier: MIT
#include "control/KvZarnButton.h"

#include "platform/regions/RegionApi.h"

#include <array>
#include <memory>

#if !defined(ZARN_VCL_GENERATION)
#error "ZARN_VCL_GENERATION must be 50 or 30"
#elif ZARN_VCL_GENERATION == 50
// Fixed at build time. It is handed to every inherited property the class publishes and decides
// whether Anchors and Constraints are published at all.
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

// The constructor calls through this pointer five times and holds each result in a unique_ptr, so
// a replacement must return a bitmap made with new.
TBitmap* (*TKvZarnButton::NewBitmap)() = &MakeBitmap;

const TEnumInfo& TKvZarnButton::ButtonShapeInfo() {
    // The names stand in the order of the enumerators, shDiamond (0) before shEllipse (1). A
    // change to the enum has to be made here too.
    static const TEnumInfo info{"TButtonShape", {"shDiamond", "shEllipse"}};
    return info;
}

const TEnumInfo& TKvZarnButton::StyleInfo() {
    static const TEnumInfo info{"TStyle", {"stFlat", "stRaised"}};
    return info;
}

const TClassInfo& TKvZarnButton::StaticClassInfo() {
    // The lambda runs once, on the first call, so the class is defined and its properties
    // published a single time however often the info is asked for.
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TKvZarnButton;
        TClassInfo& c = TClassInfo::Define("TKvZarnButton", &TGraphicControl::StaticClassInfo(),
                                           ComponentFactory<TKvZarnButton>());
        auto inherited = [&c](const char* name) {
            c.Publish(TControl::InheritedProperty(name, kGeneration));
        };
        if (kGeneration == TVclGeneration::Vcl50) {
            inherited("Anchors");
            inherited("Constraints");
        }
        // The order of the Publish calls from here on is the declaration order of the published
        // list, so moving a line changes that list.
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
        // The five click events are bound straight to their fields, not through the SetOnBtn
        // setters, so code added to a setter would not run for a published write.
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
        // One letter for each region, picked by the Character number in Role: 1 C centre, 2 L
        // left, 3 R right, 4 T top, 5 B bottom.
        SetCaption("CLRTB");
        SetEnabled(true);
        // Written to the field, not through SetButtonShape, so nothing is invalidated during
        // construction. This replaces the shDiamond of the field's initializer.
        FButtonShape = shEllipse;
        FButtonStyle = stFlat;
        FGlyphs = new TZarnGlyph;
        // The array owns the pictures until all five exist. If the third call throws, the first
        // two are deleted here, and FGlyphs has not yet been given any that ReleaseOwned would
        // delete again.
        std::array<std::unique_ptr<TBitmap>, 5> pictures;
        for (std::unique_ptr<TBitmap>& picture : pictures)
            picture.reset(NewBitmap());
        FGlyphs->HoldBitmaps(pictures[0].release(), pictures[1].release(), pictures[2].release(),
                             pictures[3].release(), pictures[4].release());
        FGlyphs->SetOnGlyphChange(TNotifyEvent::Of(this, &TKvZarnButton::UpdateChanges));
        // The writers report to no one yet: the colours go in without a notice.
        FColorOptions = new TZarnColor;
        FColorOptions->SetColorHigh(clBtnHighlight);
        FColorOptions->SetColorLow(clBtnShadow);
        FColorOptions->SetColorPressed(clBtnHighlight);
        FColorOptions->SetColorPointed(clSilver);
        FColorOptions->SetFaceColor(clBtnFace);
        FColorOptions->SetOnColorChange(TNotifyEvent::Of(this, &TKvZarnButton::UpdateChanges));
        SetHeight(49);
        FPressed = false;
        SetVisible(true);
        SetWidth(73);
    } catch (...) {
        // Relies on the null and zero initializers in the class: whatever the failed constructor
        // did not reach is still null or 0.
        ReleaseOwned();
        throw;
    }
}

TKvZarnButton::~TKvZarnButton() {
    ReleaseOwned();
}

void TKvZarnButton::ReleaseOwned() {
    if (FGlyphs) {
        // The button deletes the pictures itself, and before FGlyphs, because they can only be
        // reached through it.
        delete FGlyphs->PicLeft();
        delete FGlyphs->PicRight();
        delete FGlyphs->PicTop();
        delete FGlyphs->PicBottom();
        delete FGlyphs->PicCenter();
    }
    delete FGlyphs;
    FGlyphs = nullptr;
    delete FColorOptions;
    FColorOptions = nullptr;
    FreeRegion();
}

void TKvZarnButton::FreeRegion() {
    // Setting each handle to 0 after its deletion keeps a second call from deleting the same
    // region again.
    for (TPosisi position : kRegionSetOrder) {
        DeleteObject(RegionOf(position));
        RegionOf(position) = 0;
    }
    // The aliases pointed into the set just freed.
    FCurrentRegion = 0;
    FPreviousRegion = 0;
}

// Overwrites the six handles without deleting the old ones, so FreeRegion must run before a new
// set is kept. Release takes each handle out of the face, which then no longer deletes it.
void TKvZarnButton::KeepFace(TFaceGeometry&& face) {
    FTopRegion = face.Top.Release();
    FLeftRegion = face.Left.Release();
    FBottomRegion = face.Bottom.Release();
    FRightRegion = face.Right.Release();
    FCenterRegion = face.Center.Release();
    FFaceRegion = face.Face.Release();
    FLabelAnchors = face.Anchors;
}

std::vector<TControlRegion> TKvZarnButton::PointerRegions() const {
    // Builds a set of its own from the present size, shape and style and leaves the fields of the
    // last paint alone, so it also works before any paint. The temporary geometry lives until the
    // copies are taken.
    const std::array<TRegion, 6> listed =
        ListedRegions(FaceGeometry(Width(), Height(), FButtonShape, FButtonStyle));
    std::vector<TControlRegion> regions;
    for (std::size_t i = 0; i < listed.size(); ++i)
        regions.push_back({kListedRegionNames[i], listed[i]});
    return regions;
}

void TKvZarnButton::UpdateChanges(TObject*) {
    // Reading a form writes many option values in turn; none of them asks for a repaint while
    // csLoading is set.
    if (ComponentState().Contains(csLoading)) return;
    Invalidate();
}

void TKvZarnButton::SetButtonShape(TButtonShape Value) {
    // An equal value causes no repaint. A new one leaves the kept regions as they are until the
    // next paint.
    if (Value == FButtonShape) return;
    FButtonShape = Value;
    Invalidate();
}

void TKvZarnButton::SetStyle(TStyle Value) {
    if (Value == FButtonStyle) return;
    FButtonStyle = Value;
    Invalidate();
}

namespace {

// Runs writes through an option set's own writers with its change event unbound, then gives the
// event back and reports once, so that several values copied in make one notice.
template <typename TOptions, typename FWrites>
void WriteWithOneNotice(TOptions& options, const TNotifyEvent& (TOptions::*event)() const,
                        void (TOptions::*setEvent)(const TNotifyEvent&), FWrites&& writes) {
    // A copy, not a reference: the getter returns a reference, and the unbinding below would empty
    // what it refers to.
    const TNotifyEvent handler = (options.*event)();
    struct TRebind {
        TOptions& Options;
        void (TOptions::*SetEvent)(const TNotifyEvent&);
        const TNotifyEvent& Handler;
        // As a destructor this also runs when a write throws, so the options never stay cut off
        // from their handler.
        ~TRebind() { (Options.*SetEvent)(Handler); }
    };
    {
        // The inner block ends before the notice is sent, so the event is bound again by the time
        // the handler runs.
        const TRebind rebind{options, setEvent, handler};
        (options.*setEvent)(TNotifyEvent());
        writes();
    }
    // Reached only when all writes succeeded; after an exception the event is restored but no
    // notice goes out.
    if (handler.Assigned()) handler(&options);
}

} // namespace

void TKvZarnButton::SetGlyphs(const TZarnGlyph* Value) {
    if (!Value) return;
    TZarnGlyph& own = *FGlyphs;
    // Unlike SetColorOptions, nothing is compared first, so every assignment of a glyph set sends
    // a notice, even one of equal pictures.
    WriteWithOneNotice(own, &TZarnGlyph::OnGlyphChange, &TZarnGlyph::SetOnGlyphChange, [&] {
        own.SetPicL(Value->PicLeft());
        own.SetPicR(Value->PicRight());
        own.SetPicT(Value->PicTop());
        own.SetPicB(Value->PicBottom());
        own.SetPicC(Value->PicCenter());
    });
}

void TKvZarnButton::SetColorOptions(const TZarnColor* Value) {
    if (!Value) return;
    TZarnColor& own = *FColorOptions;
    // Equal colours, or the button's own object, end here without a notice. If only ColorLow
    // differs, all five are still written and one repaint is asked for.
    const bool changed =
        own.ColorHigh() != Value->ColorHigh() || own.ColorLow() != Value->ColorLow() ||
        own.ButtonPressed() != Value->ButtonPressed() ||
        own.ButtonPointed() != Value->ButtonPointed() || own.ButtonFace() != Value->ButtonFace();
    if (!changed) return;
    WriteWithOneNotice(own, &TZarnColor::OnColorChange, &TZarnColor::SetOnColorChange, [&] {
        own.SetColorHigh(Value->ColorHigh());
        own.SetColorLow(Value->ColorLow());
        own.SetColorPressed(Value->ButtonPressed());
        own.SetColorPointed(Value->ButtonPointed());
        own.SetFaceColor(Value->ButtonFace());
    });
}

void TKvZarnButton::CMEnabledChanged(TMessage& Message) {
    TGraphicControl::CMEnabledChanged(Message);
    Invalidate();
}

// The caption's letters are drawn as region labels, so a new text needs a repaint. The inherited
// handler is not called here, as it is in CMEnabledChanged.
void TKvZarnButton::CMTextChanged(TMessage&) {
    Invalidate();
}
