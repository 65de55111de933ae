// SPDX-License-Identifier: MIT
#pragma once
// The unit KvZarnButton: TKvZarnButton, an integrated 5-directional button. Its face is cut
// into five clickable regions (left, right, top, bottom, centre) drawn as an ellipse or a
// diamond, flat or raised; each region shows a glyph of its own or a letter of the caption and
// fires its own click event.
//
// The unit is built once per runtime generation; ZARN_VCL_GENERATION (50 or 30) selects which
// inherited properties the class publishes and how they are stored.
#include "control/FaceGeometry.h"
#include "control/ZarnColor.h"
#include "control/ZarnGlyph.h"
#include "platform/components/ClassRegistry.h"
#include "platform/components/Component.h"
#include "platform/components/MethodEvent.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Messages.h"
#include "platform/gdi/Handles.h"
#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

// Where the pointer is: in one of the five regions, on the face, or nowhere on it.
enum TPosisi : std::uint8_t { PosL, PosR, PosU, PosD, PosC, PosF, PosX };

class TKvZarnButton : public TGraphicControl {
public:
    explicit TKvZarnButton(TComponent* AOwner);
    ~TKvZarnButton() override;

    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    // Name, Tag, Left, Top, Width, Height, Cursor, Hint, then the button's own published list
    // for this build's generation, in declaration order.
    static const TClassInfo& StaticClassInfo();
    static const TEnumInfo& ButtonShapeInfo();
    static const TEnumInfo& StyleInfo();

    TButtonShape ButtonShape() const { return FButtonShape; }
    void SetButtonShape(TButtonShape Value);
    TStyle ButtonStyle() const { return FButtonStyle; }
    void SetStyle(TStyle Value);

    // Always the objects made by the constructor. Writing copies the given object's values in
    // (one change notice) and leaves the given object to its caller; nil is ignored.
    TZarnGlyph* Glyphs() const { return FGlyphs; }
    void SetGlyphs(const TZarnGlyph* Value);
    TZarnColor* ColorOptions() const { return FColorOptions; }
    void SetColorOptions(const TZarnColor* Value);

    const TNotifyEvent& OnBtnLeftClick() const { return FOnBtnLeftClick; }
    const TNotifyEvent& OnBtnRightClick() const { return FOnBtnRightClick; }
    const TNotifyEvent& OnBtnTopClick() const { return FOnBtnTopClick; }
    const TNotifyEvent& OnBtnBottomClick() const { return FOnBtnBottomClick; }
    const TNotifyEvent& OnBtnCenterClick() const { return FOnBtnCenterClick; }
    void SetOnBtnLeftClick(const TNotifyEvent& Value) { FOnBtnLeftClick = Value; }
    void SetOnBtnRightClick(const TNotifyEvent& Value) { FOnBtnRightClick = Value; }
    void SetOnBtnTopClick(const TNotifyEvent& Value) { FOnBtnTopClick = Value; }
    void SetOnBtnBottomClick(const TNotifyEvent& Value) { FOnBtnBottomClick = Value; }
    void SetOnBtnCenterClick(const TNotifyEvent& Value) { FOnBtnCenterClick = Value; }

    // FACE TOP BOTTOM LEFT RIGHT CENTER of the face geometry for the present size, shape and
    // style: what the next paint builds.
    std::vector<TControlRegion> PointerRegions() const override;

    // Change handler of both option objects: a repaint unless the control is being loaded.
    void UpdateChanges(TObject* Sender);

    // The pointer state and the region set of the last paint, for tests to read.
    bool Pressed() const { return FPressed; }
    TPosisi Position() const { return FPosition; }
    HRGN FaceRegion() const { return FFaceRegion; }
    HRGN TopRegion() const { return FTopRegion; }
    HRGN BottomRegion() const { return FBottomRegion; }
    HRGN LeftRegion() const { return FLeftRegion; }
    HRGN RightRegion() const { return FRightRegion; }
    HRGN CenterRegion() const { return FCenterRegion; }
    HRGN CurrentRegion() const { return FCurrentRegion; }
    HRGN PreviousRegion() const { return FPreviousRegion; }

    // How the constructor makes the five glyph bitmaps. Tests replace it to make construction
    // fail part-way.
    static TBitmap* (*NewBitmap)();

protected:
    void Paint() override;

    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend struct TKvZarnButtonProbe; // white-box access for tests

    // What each position of the pointer stands for: the region it names, the click event its
    // release fires, and the label of that region (glyph, anchor point, letter of the caption).
    struct TRegionRole {
        HRGN TKvZarnButton::*Region;
        TNotifyEvent TKvZarnButton::*Click;    // none for the face
        TBitmap* (TZarnGlyph::*Glyph)() const; // none for the face
        TPoint TLabelAnchors::*Anchor;         // none for the face
        int Character;                         // of the padded caption, from 1; 0 for the face
    };
    // The row of each TPosisi value from PosL to PosF; PosX stands for nothing. Inline: the paint
    // and the pointer ask for it at every label and region.
    static const TRegionRole& Role(TPosisi position);
    HRGN& RegionOf(TPosisi position) { return this->*Role(position).Region; }

    // The six regions of a set in the order in which hit tests try them and FreeRegion frees
    // them: top, bottom, left, right, centre, then the face, their union.
    static constexpr TPosisi kRegionSetOrder[] = {PosU, PosD, PosL, PosR, PosC, PosF};
    // The five regions alone.
    static constexpr std::span<const TPosisi, 5> kFiveRegions =
        std::span(kRegionSetOrder).first<5>();
    // The order in which labels are drawn: centre, top, bottom, left, right.
    static constexpr TPosisi kLabelOrder[] = {PosC, PosU, PosD, PosL, PosR};

    // Destructor steps 1 to 3; also what a constructor that fails part-way runs. Copes with
    // anything not yet made and frees nothing twice.
    void ReleaseOwned();

    void FreeRegion();
    // The six regions of a new build go into their fields, the anchors with them.
    void KeepFace(TFaceGeometry&& face);
    void DrawFlatRim();
    void DrawButtonFace();
    // The three passes shared by every area fill: shifted up-left in first, down-right in
    // second, in place in fill; the region ends where it started.
    void BevelFill(HRGN region, TColor first, TColor second, TColor fill);
    void DrawPicture();
    void DrawGlyph(TBitmap* bitmap, int X, int Y);
    void WriteCaption();
    void ButtonPress();
    void SelectRegion(int X, int Y);
    bool ValidRegion(int X, int Y);
    HRGN CheckPreviousRegion();

    TNotifyEvent FOnBtnLeftClick;
    TNotifyEvent FOnBtnRightClick;
    TNotifyEvent FOnBtnBottomClick;
    TNotifyEvent FOnBtnTopClick;
    TNotifyEvent FOnBtnCenterClick;
    TZarnGlyph* FGlyphs = nullptr;
    TZarnColor* FColorOptions = nullptr;
    TButtonShape FButtonShape = shDiamond;
    TStyle FButtonStyle = stFlat;
    bool FPressed = false;
    TPosisi FPosition = PosL;
    HRGN FFaceRegion = 0;
    HRGN FTopRegion = 0;
    HRGN FBottomRegion = 0;
    HRGN FLeftRegion = 0;
    HRGN FRightRegion = 0;
    HRGN FCenterRegion = 0;
    HRGN FCurrentRegion = 0;       // alias of one of the six, owns nothing
    HRGN FPreviousRegion = 0;      // alias of one of the six, owns nothing
    TLabelAnchors FLabelAnchors{}; // of the last paint, where the labels are drawn
};

// Makes TKvZarnButton known to the class registry, so that form files naming it can be read
// without the designer's Register.
void RegisterZarnClasses();

inline const TKvZarnButton::TRegionRole& TKvZarnButton::Role(TPosisi position) {
    using T = TKvZarnButton;
    using G = TZarnGlyph;
    using A = TLabelAnchors;
    static constexpr TRegionRole kRoles[] = {
        {&T::FLeftRegion, &T::FOnBtnLeftClick, &G::PicLeft, &A::Left, 2},         // PosL
        {&T::FRightRegion, &T::FOnBtnRightClick, &G::PicRight, &A::Right, 3},     // PosR
        {&T::FTopRegion, &T::FOnBtnTopClick, &G::PicTop, &A::Top, 4},             // PosU
        {&T::FBottomRegion, &T::FOnBtnBottomClick, &G::PicBottom, &A::Bottom, 5}, // PosD
        {&T::FCenterRegion, &T::FOnBtnCenterClick, &G::PicCenter, &A::Center, 1}, // PosC
        {&T::FFaceRegion, nullptr, nullptr, nullptr, 0},                          // PosF
    };
    return kRoles[position];
}
