// SPDX-License-Identifier: MIT
#include "designer/PropertyEdits.h"

#include "designer/DesignErrors.h"
#include "designer/GlyphEdit.h"
#include "designer/PropertyGrid.h"
#include "designer/PropertyValue.h"
#include "platform/graphics/BitmapBudget.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <optional>

namespace {

// The bitmaps anywhere in the object (sub-objects included), counted against the form's budget.
void CountBitmaps(TObject& object, TBitmapBudget& budget, int depth) {
    const TClassInfo* info = object.ClassInfo();
    // The depth limit ends the walk when sub-objects refer back to one another: the starting
    // object is depth 0, and nothing deeper than 8 is searched.
    if (!info || depth > 8) return;
    for (const TPropInfo* p : info->Properties()) {
        // References to other components have a kind of their own and are not followed here, so
        // their pictures are not counted a second time through the property that points at them.
        if (p->Kind != TTypeKind::Class || !p->GetObj) continue;
        TObject* sub = p->GetObj(&object);
        // A bitmap is added and not searched further. A null sub-object fails the cast and the
        // test after it, so it adds nothing.
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(sub))
            budget.Add(*bitmap);
        else if (sub)
            CountBitmaps(*sub, budget, depth + 1);
    }
}

// The property at path of a selected component. One kept as the file had it, and one that a
// placeholder does not have, is refused as what it is.
TPropertyTarget Resolve(TComponent& component, const std::string& path) {
    // This comes before the path is resolved, because the name of an inherited component may
    // resolve like that of any other one.
    if (TLoadedForm::IsInherited(component) && SameText(path, "Name"))
        throw EDesignError(component.Name() +
                           " is inherited from its ancestor, whose name it keeps: it cannot be "
                           "renamed");
    try {
        return ResolvePath(component, path);
    } catch (const EDesignError&) {
        // Kept properties are looked up before the placeholder test, so that a kept property of a
        // placeholder is refused as read-only and not with the more general message.
        for (const TKeptProperty& k : TLoadedForm::KeptProperties(component))
            if (SameText(k.Name, path))
                throw EDesignError(path + " is kept as the form file has it: read-only");
        if (TLoadedForm::IsPlaceholder(component))
            throw EDesignError(component.Name() + " is a placeholder of a " +
                               TLoadedForm::FileClassName(component) + ": only its name" +
                               (dynamic_cast<TControl*>(&component) ? " and bounds" : "") +
                               " can be set");
        // Neither explanation fits, so the error of ResolvePath goes on with its own text.
        throw;
    }
}

// A control's own size, which the platform would take as 0 when negative.
bool IsSize(const TComponent& component, const TPropertyTarget& target) {
    // The owner must be the component itself: a Width that belongs to one of its sub-objects does
    // not count as the control's size.
    return target.Owner == &component && dynamic_cast<const TControl*>(&component) &&
           target.Prop->Kind == TTypeKind::Integer &&
           (SameText(target.Prop->Name, "Width") || SameText(target.Prop->Name, "Height") ||
            SameText(target.Prop->Name, "ClientWidth") ||
            SameText(target.Prop->Name, "ClientHeight"));
}

std::string Trimmed(const std::string& s) {
    // Blanks and tabs are cut from both ends. For "  ab " the first kept character is at 2 and the
    // last at 3, which gives a length of 2; text of blanks alone gives an empty string.
    const std::size_t b = s.find_first_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

} // namespace

// The first target decides for the whole selection, and a path that cannot be resolved counts as
// no event.
bool TPropertyEdits::IsEventPath(const std::string& path) const {
    try {
        return Resolve(*FSelection.Targets().front(), path).Prop->Kind == TTypeKind::Method;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<TPropertyGridRow> TPropertyEdits::Rows(TPropertyGridPage page) {
    try {
        return PropertyGridRowsOf(FSelection.Targets(), page, FDocument.Form());
    } catch (const std::exception&) {
        // A failure while the rows are read shows as an empty page and does not reach the caller
        // as an exception.
        return {};
    }
}

// Works in two passes: the path is resolved and the value converted for every component first, and
// only then is anything written. A refusal at the third component therefore leaves the first two
// as they were.
TDesignResult TPropertyEdits::SetValue(const std::string& path, const TFormValue& value) {
    const std::vector<TComponent*> components = FSelection.Targets();
    std::vector<TPropertyTarget> targets;
    std::vector<TPropertyValue> values;
    try {
        for (TComponent* c : components) {
            targets.push_back(Resolve(*c, path));
            // Converted once per component, since the property found at the same path may differ
            // from one class to the next.
            values.push_back(ConvertValue(targets.back(), value, FDocument.Form()));
            if (IsSize(*c, targets.back()) && values.back().Ordinal < 0)
                return TDesignResult::Refused(
                    path + " cannot be negative: " + std::to_string(values.back().Ordinal));
        }
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return FUndo.Act([&](TFormChange& change) {
        // The three vectors run in step: entry i of each belongs to the same component. Touch
        // comes before the write so that the change meets the component in its old state.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            change.Touch(*components[i]);
            WriteValue(targets[i], values[i]);
        }
    });
}

TDesignResult TPropertyEdits::SetProperty(const std::string& path, const std::string& value) {
    TFormValue parsed;
    // Blank text never reaches the parser; it becomes the nil value, and ConvertValue settles what
    // that means for the property.
    if (value.find_first_not_of(" \t") == std::string::npos) {
        parsed = TFormValue::OfNil();
    } else {
        try {
            parsed = ParseValueText(value);
        } catch (const std::exception& e) {
            // What no syntax reads is, for an event, a name with blanks or signs in it.
            if (IsEventPath(path))
                return TDesignResult::Refused(path + ": '" + Trimmed(value) +
                                              "' is not a valid method name");
            return TDesignResult::Refused(path + ": " + e.what());
        }
    }
    return SetValue(path, parsed);
}

// The text skips the parser, so quotes or a word such as nil are taken literally, and empty text
// stays an empty string where SetProperty would make it nil.
TDesignResult TPropertyEdits::SetStringProperty(const std::string& path, const std::string& text) {
    return SetValue(path, TFormValue::OfUtf8Text(text));
}

std::string TPropertyEdits::DefaultEventName(const std::string& path) {
    // Without a dot rfind gives npos, and adding 1 wraps it to 0, so the whole path is the event's
    // name.
    const std::string event = path.substr(path.rfind('.') + 1);
    const bool on = event.size() > 2 && (event[0] == 'O' || event[0] == 'o') &&
                    (event[1] == 'N' || event[1] == 'n');
    // OnClick of Button1 gives Button1Click. The first target lends its name, so several selected
    // components are bound to one common method.
    return FSelection.Targets().front()->Name() + (on ? event.substr(2) : event);
}

TDesignResult TPropertyEdits::BindDefaultEvent(const std::string& path) {
    for (TComponent* c : FSelection.Targets()) {
        try {
            const TPropertyTarget target = Resolve(*c, path);
            if (target.Prop->Kind != TTypeKind::Method)
                return TDesignResult::Refused(path + " is not an event");
            // One component already bound ends the call successfully with nothing changed, also
            // for the components that are not bound yet.
            if (target.Prop->GetMethod(target.Owner).Assigned()) return {};
        } catch (const std::exception& e) {
            return TDesignResult::Refused(e.what());
        }
    }
    return SetValue(path, TFormValue::OfIdent(DefaultEventName(path)));
}

// Raises EDesignError where a target does not fit, so callers need to call it inside a try block.
// The result holds one target per selected component, in selection order.
std::vector<TPropertyTarget> TPropertyEdits::BitmapTargets(const std::string& path) const {
    std::vector<TPropertyTarget> targets;
    for (TComponent* c : FSelection.Targets()) {
        targets.push_back(Resolve(*c, path));
        if (!IsBitmapProperty(*targets.back().Prop) || targets.back().Element >= 0)
            throw EDesignError(path + " is not a bitmap");
        if (!IsWritable(*targets.back().Prop)) throw EDesignError(path + " is read-only");
    }
    return targets;
}

TDesignResult TPropertyEdits::SetBitmaps(const std::string& path, const TBitmap& image) {
    std::vector<TPropertyTarget> targets;
    try {
        targets = BitmapTargets(path);
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    // Through the owner's writer, which copies the picture in and reports the change.
    const std::vector<TComponent*> components = FSelection.Targets();
    return FUndo.Act([&](TFormChange& change) {
        // All components are touched before the first picture is written.
        for (TComponent* c : components)
            change.Touch(*c);
        // Every target is given the same image; the cast is there because SetObj takes a pointer
        // to a non-const object.
        for (const TPropertyTarget& t : targets)
            t.Prop->SetObj(t.Owner, const_cast<TBitmap*>(&image));
        // As the form's reader counts them, so that the form reads back.
        TDesignForm& form = FDocument.Form();
        // The count starts from zero after the writes, so it takes in the new pictures and leaves
        // out those they replaced. It covers the whole form, not just the selection.
        TBitmapBudget budget;
        CountBitmaps(form, budget, 0);
        for (int i = 0; i < form.ComponentCount(); ++i)
            CountBitmaps(*form.Components(i), budget, 0);
    });
}

TDesignResult TPropertyEdits::LoadBitmap(const std::string& path, const std::string& file) {
    TBitmap image;
    try {
        // Read before the property is looked at: a file that cannot be loaded is refused with the
        // loader's message, and no action is begun.
        image.LoadFromFile(file);
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return SetBitmaps(path, image);
}

TDesignResult TPropertyEdits::ClearBitmap(const std::string& path) {
    // Clearing writes a bitmap without a picture, not a null pointer, and so takes the same checks
    // and the same undo step as loading.
    const TBitmap empty;
    return SetBitmaps(path, empty);
}

TDesignImage TPropertyEdits::BitmapImage(const std::string& path) {
    try {
        // All targets are checked although one is shown, so a selection in which one component has
        // no writable bitmap at the path gives an empty image.
        const TPropertyTarget t = BitmapTargets(path).front();
        const auto* bitmap = dynamic_cast<const TBitmap*>(t.Prop->GetObj(t.Owner));
        if (!bitmap) return {};
        return {bitmap->Width(), bitmap->Height(), bitmap->Surface().Pixels()};
    } catch (const std::exception&) {
        return {};
    }
}

// ---- Glyphs ---------------------------------------------------------------------------------

TComponent& TPropertyEdits::GlyphButton() const {
    // Items is counted here and not Targets, which would offer the form when nothing is selected.
    if (FSelection.Items().size() != 1)
        throw EDesignError("select one five-way button to edit its glyphs");
    return *FSelection.Items().front();
}

TDesignResult TPropertyEdits::GlyphSlots(std::vector<TGlyphSlotView>& slots) {
    try {
        // The caller's vector is assigned only once SlotsOf has succeeded; on a refusal it keeps
        // what it held.
        slots = TGlyphEdit::SlotsOf(GlyphButton());
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return {};
}

TDesignResult TPropertyEdits::GlyphPreview(const std::vector<TGlyphSlotChange>& changes,
                                           TDesignImage& image) {
    try {
        TComponent& button = GlyphButton();
        // The preview runs outside FUndo.Act, so it records no undo step.
        image = TGlyphEdit(changes).PreviewOf(FDocument.Form(), button);
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return {};
}

TDesignResult TPropertyEdits::ChangeGlyphs(const std::vector<TGlyphSlotChange>& changes) {
    std::optional<TGlyphEdit> edit;
    try {
        // The slots are thrown away: the call is made for the exception it raises when the
        // selection does not fit, before an action is begun.
        TGlyphEdit::SlotsOf(GlyphButton());
        edit.emplace(changes);
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    // Tested after the checks, so an unfit selection is refused even without changes, while a
    // fitting one returns with no undo step recorded.
    if (changes.empty()) return {};
    return FUndo.Act([&](TFormChange& change) {
        TComponent& button = GlyphButton();
        change.Touch(button);
        edit->ApplyTo(button);
    });
}
