// SPDX-License-Identifier: MIT
#include "designer/GlyphEdit.h"

#include "designer/DesignErrors.h"
#include "designer/DesignForm.h"
#include "designer/PropertyState.h"
#include "designer/PropertyValue.h"
#include "platform/controls/Controls.h"

#include <algorithm>

namespace {

// Ties a slot of the button's face to the property holding its bitmap and to its letter's position
// in the caption.
struct TSlotInfo {
    TGlyphSlot Slot;
    const char* Path;
    std::size_t Character; // of the padded caption, from 0
};
// Caption positions do not follow the row order: in the caption ABCDE, A is the center, B left, C
// right, D top and E bottom.
constexpr TSlotInfo kSlots[kGlyphSlotCount] = {
    {TGlyphSlot::Top, "Glyphs.PicTop", 3},       {TGlyphSlot::Left, "Glyphs.PicLeft", 1},
    {TGlyphSlot::Center, "Glyphs.PicCenter", 0}, {TGlyphSlot::Right, "Glyphs.PicRight", 2},
    {TGlyphSlot::Bottom, "Glyphs.PicBottom", 4},
};

// The search result is used unchecked, so each slot value passed in needs a row in kSlots.
const TSlotInfo& InfoOf(TGlyphSlot slot) {
    return *std::find_if(std::begin(kSlots), std::end(kSlots),
                         [slot](const TSlotInfo& s) { return s.Slot == slot; });
}

// Throws with an empty message, which CheckButton catches and replaces with one that names the
// button.
TPropertyTarget GlyphTarget(TComponent& button, TGlyphSlot slot) {
    const TPropertyTarget t = ResolvePath(button, InfoOf(slot).Path);
    if (!IsBitmapProperty(*t.Prop) || !IsWritable(*t.Prop)) throw EDesignError("");
    return t;
}

TPropertyTarget CaptionTarget(TComponent& button) {
    const TPropertyTarget t = ResolvePath(button, "Caption");
    if (t.Prop->Kind != TTypeKind::String || !IsWritable(*t.Prop)) throw EDesignError("");
    return t;
}

// Raises the refusal of the glyph editor for anything but a five-way button.
void CheckButton(TComponent& button) {
    // A button is recognised by its properties and not by its class: all the glyph bitmaps and the
    // caption must resolve and be writable. The targets found are discarded.
    try {
        for (const TSlotInfo& s : kSlots)
            GlyphTarget(button, s.Slot);
        CaptionTarget(button);
    } catch (const EDesignError&) {
        throw EDesignError(button.Name() + " has no glyphs to edit: the glyph editor edits a "
                                           "five-way button");
    }
}

TDesignImage ImageOf(const TBitmap& bitmap) {
    return {bitmap.Width(), bitmap.Height(), bitmap.Surface().Pixels()};
}

} // namespace

// Files are read and letters checked here, so bad input is refused before a button is changed, and
// the same edit can go to a preview copy and to the real button.
TGlyphEdit::TGlyphEdit(const std::vector<TGlyphSlotChange>& changes) {
    for (const TGlyphSlotChange& c : changes) {
        // The bitmap starts empty and is filled for Load alone. ApplyTo assigns it for anything
        // but Keep, so a remaining choice sets an empty bitmap.
        TSlotChange change{c.Slot, c.Glyph, std::make_unique<TBitmap>(), c.SetLetter, ' '};
        if (c.Glyph == TGlyphSlotChange::Load) {
            try {
                change.Image->LoadFromFile(c.File);
            } catch (const std::exception& e) {
                throw EDesignError(e.what());
            }
        }
        if (c.SetLetter) {
            // An empty letter becomes a blank, which clears the slot's place in the caption.
            // Longer strings are refused by size, including a single character encoded in several
            // bytes.
            const auto byte = c.Letter.empty() ? ' ' : static_cast<unsigned char>(c.Letter[0]);
            if (c.Letter.size() > 1 || byte < ' ' || byte > '~')
                throw EDesignError("a caption letter is one character from ! to ~, not '" +
                                   c.Letter + "'");
            change.Letter = static_cast<char>(byte);
        }
        FChanges.push_back(std::move(change));
    }
}

std::vector<TGlyphSlotView> TGlyphEdit::SlotsOf(TComponent& button) {
    CheckButton(button);
    const TPropertyTarget caption = CaptionTarget(button);
    // Five blanks make position 4 readable even for an empty caption. With AB, the center reads A,
    // left reads B and the others read blank, reported as an empty letter.
    const std::string padded = caption.Prop->GetStr(caption.Owner) + "     ";
    std::vector<TGlyphSlotView> views;
    for (const TSlotInfo& s : kSlots) {
        const TPropertyTarget t = GlyphTarget(button, s.Slot);
        const auto* bitmap = dynamic_cast<const TBitmap*>(t.Prop->GetObj(t.Owner));
        const char letter = padded[s.Character];
        views.push_back({s.Slot, s.Path, bitmap ? ImageOf(*bitmap) : TDesignImage{},
                         letter == ' ' ? "" : std::string(1, letter)});
    }
    return views;
}

void TGlyphEdit::ApplyTo(TComponent& button) const {
    CheckButton(button);
    const TPropertyTarget caption = CaptionTarget(button);
    const std::string before = caption.Prop->GetStr(caption.Owner);
    std::string text = before;
    for (const TSlotChange& c : FChanges) {
        if (c.Glyph != TGlyphSlotChange::Keep) {
            const TPropertyTarget t = GlyphTarget(button, c.Slot);
            // The edit keeps ownership of the image and only lends the setter a pointer.
            t.Prop->SetObj(t.Owner, c.Image.get());
        }
        if (c.SetLetter) {
            const std::size_t at = InfoOf(c.Slot).Character;
            // A letter past the end fills the gap with blanks: X for the top slot, position 3,
            // turns A into A, two blanks and X.
            if (text.size() <= at) text.resize(at + 1, ' ');
            text[at] = c.Letter;
        }
    }
    // Blanks the face pads with anyway are not kept beyond the caption's own length.
    while (text.size() > before.size() && text.back() == ' ')
        text.pop_back();
    // The setter is skipped when the text comes out the same, as in an edit of glyphs only.
    // Clearing the left letter of AB leaves A and a blank, because trimming stops at the old
    // length of 2.
    if (text != before) caption.Prop->SetStr(caption.Owner, text);
}

// Paints a second button on a temporary form, so the form and button passed in keep their values.
TDesignImage TGlyphEdit::PreviewOf(TForm& form, TComponent& button) const {
    CheckButton(button);
    TDesignForm copy;
    // The form's values go in first, since the client size and designing state set below must
    // override them.
    TPropertyState::Of(form).CopyTo(copy);
    const TComponentFactory& factory = button.ClassInfo()->Factory();
    auto* control = factory ? dynamic_cast<TControl*>(factory(&copy)) : nullptr;
    // Reached when the class has no factory or when what it makes is not a control.
    if (!control) throw EDesignError(button.Name() + " is no control to preview");
    TPropertyState::Of(button).CopyTo(*control);
    ApplyTo(*control);
    control->SetParent(&copy);
    // At the origin the button's pixels start at the first row and column of the surface, and its
    // size is kept.
    control->SetBounds(0, 0, control->Width(), control->Height());
    // A button hidden on the form should still show in its preview.
    control->SetVisible(true);
    // A button with width or height 0 still gives an image one pixel across in that direction.
    const int width = std::max(control->Width(), 1);
    const int height = std::max(control->Height(), 1);
    copy.SetClientSize(width, height);
    copy.SetDesigning(true, true);
    copy.Invalidate();
    // Painting has to be done before the surface is read below.
    copy.ProcessPaint();
    const TSurface& surface = copy.Surface();
    TDesignImage image{width, height, {}};
    image.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Takes the first width pixels of each row, top row first, so pixel x, y ends up at index y *
    // width + x.
    for (int y = 0; y < height; ++y)
        image.Pixels.insert(image.Pixels.end(), surface.Row(y), surface.Row(y) + width);
    return image;
}
