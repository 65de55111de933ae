// SPDX-License-Identifier: MIT
// The session's selection, layout, clipboard and property grid edits.
#include "designer/Clipboard.h"
#include "designer/DesignErrors.h"
#include "designer/Designer.h"
#include "designer/FormAccess.h"
#include "designer/Naming.h"
#include "designer/PaletteView.h"
#include "designer/PastedComponents.h"
#include "designer/PropertyGrid.h"
#include "designer/PropertyValue.h"
#include "platform/components/ClassRegistry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapBudget.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormFileRecord.h"
#include "platform/streaming/binding/FormStreaming.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

TDesignRect ToDesignRect(const TRect& r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// How deep the component sits in the form's file: 1 for the form's own.
int StreamDepth(const TComponent& component, const TComponent& form) {
    int depth = 0;
    // The form itself gives 0 and a button in a panel on the form gives 2. The walk also stops at
    // a null parent, so a component that does not lead up to the form still ends it.
    for (const TComponent* at = &component; at && at != &form; at = StreamParent(*at))
        ++depth;
    return depth;
}

// How many levels of children the object holds.
int TreeDepth(const TFormObject& object) {
    // An object without children gives 0, so a panel holding one button gives 1; callers add the
    // level of the object itself.
    int depth = 0;
    for (const TFormObject& child : object.Children)
        depth = std::max(depth, TreeDepth(child) + 1);
    return depth;
}

// What the readers would refuse is not made: a form stays one that can be saved and read back.
void CheckNesting(int depth) {
    // A depth equal to the limit still passes; only one beyond it throws.
    if (depth > MaxFormNesting)
        throw EDesignError("objects would be nested " + std::to_string(depth) +
                           " deep, more than the " + std::to_string(MaxFormNesting) +
                           " a form file may hold");
}

// The bitmaps anywhere in the object (sub-objects included), counted against the form's budget.
void CountBitmaps(TObject& object, TBitmapBudget& budget, int depth) {
    const TClassInfo* info = object.ClassInfo();
    // Sub-objects are followed through levels 0 to 8, which also ends the recursion should they
    // refer back to each other.
    if (!info || depth > 8) return;
    for (const TPropInfo* p : info->Properties()) {
        // Only owned objects are entered. A reference to another component has its own kind and is
        // passed over, so that component's pictures are not counted through it.
        if (p->Kind != TTypeKind::Class || !p->GetObj) continue;
        TObject* sub = p->GetObj(&object);
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(sub))
            budget.Add(*bitmap);
        else if (sub)
            CountBitmaps(*sub, budget, depth + 1);
    }
}

// Component references anywhere in the object (sub-objects included) to one of the doomed;
// the component is touched before the first goes.
void ClearReferences(TObject& object, TComponent& component,
                     const std::unordered_set<const TObject*>& doomed, TFormChange& change,
                     int depth) {
    const TClassInfo* info = object.ClassInfo();
    if (!info || depth > 8) return;
    for (const TPropInfo* p : info->Properties()) {
        if (p->Kind == TTypeKind::Component && p->GetObj && p->SetObj) {
            // A null reference passes here too, since the set holds only real components.
            if (!doomed.contains(p->GetObj(&object))) continue;
            change.Touch(component);
            p->SetObj(&object, nullptr);
        } else if (p->Kind == TTypeKind::Class && p->GetObj) {
            // The component is handed down unchanged, because the change records components: a
            // reference cleared in a sub-object is touched under the component that holds it.
            if (TObject* sub = p->GetObj(&object))
                ClearReferences(*sub, component, doomed, change, depth + 1);
        }
    }
}

// The property at path of a selected component. One kept as the file had it, and one that a
// placeholder does not have, is refused as what it is.
TPropertyTarget Resolve(TComponent& component, const std::string& path) {
    // This test precedes the lookup because Name can resolve on a placeholder, and the rename
    // would then go through as an ordinary edit.
    if (const TForeignObject* foreign = AsForeign(&component);
        foreign && foreign->Inherited() && SameText(path, "Name"))
        throw EDesignError(component.Name() +
                           " is inherited from its ancestor, whose name it keeps: it cannot be "
                           "renamed");
    try {
        return ResolvePath(component, path);
    } catch (const EDesignError&) {
        // The lookup has failed, and the reasons are tried from the most precise: a property kept
        // from the file, then a placeholder's limits, and last the original error, rethrown as it
        // came. Other exception types are not caught here.
        for (const TKeptProperty& k : KeptProperties(component))
            if (SameText(k.Name, path))
                throw EDesignError(path + " is kept as the form file has it: read-only");
        if (const TForeignObject* foreign = AsForeign(&component))
            throw EDesignError(component.Name() + " is a placeholder of a " +
                               foreign->ForeignClassName() + ": only its name" +
                               (dynamic_cast<TControl*>(&component) ? " and bounds" : "") +
                               " can be set");
        throw;
    }
}

// An inherited component is its ancestor's: the form cannot drop it.
std::string InheritedAmong(const std::vector<TComponent*>& components) {
    // Gives the reason for the first inherited component found. An empty string means that none is
    // inherited, which is what callers test for.
    for (const TComponent* c : components)
        if (const TForeignObject* foreign = AsForeign(c); foreign && foreign->Inherited())
            return c->Name() + " is inherited from its ancestor: it cannot be deleted";
    return {};
}

// A control's own size, which the platform would take as 0 when negative.
bool IsSize(const TComponent& component, const TPropertyTarget& target) {
    // The owner must be the component itself, so a path into a sub-object that happens to end in
    // Height is not held to this rule and may be negative.
    return target.Owner == &component && dynamic_cast<const TControl*>(&component) &&
           target.Prop->Kind == TTypeKind::Integer &&
           (SameText(target.Prop->Name, "Width") || SameText(target.Prop->Name, "Height") ||
            SameText(target.Prop->Name, "ClientWidth") ||
            SameText(target.Prop->Name, "ClientHeight"));
}

std::string Trimmed(const std::string& s) {
    // Text of blanks alone gives an empty string. For two blanks, "a b" and one blank, b is 2 and
    // the last kept position is 4, so 3 characters are taken and the inner blank stays.
    const std::size_t b = s.find_first_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

} // namespace

bool TDesigner::IsEventPath(const std::string& path) const {
    try {
        // Only the first target is asked, and a path that does not resolve on it counts as no
        // event. SetProperty uses this just to choose the wording of a refusal.
        return Resolve(*Targets().front(), path).Prop->Kind == TTypeKind::Method;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<TComponent*> TDesigner::Targets() const {
    // The result is never empty, because the form stands in when nothing is selected. Callers rely
    // on that when they take front() without a check.
    if (FSelection.empty()) return {FForm.get()};
    return FSelection;
}

// Keeps the order of the selection and leaves out components that are not controls, so the result
// can be empty while FSelection is not.
std::vector<TControl*> TDesigner::SelectedControls() const {
    std::vector<TControl*> controls;
    for (TComponent* c : FSelection)
        if (auto* control = dynamic_cast<TControl*>(c)) controls.push_back(control);
    return controls;
}

// A control inside a selected container already travels with it. Were both moved by 10, the inner
// one would end up 20 further on the form, so only the outermost selected controls are returned.
std::vector<TControl*> TDesigner::MovedControls() const {
    const std::vector<TControl*> selected = SelectedControls();
    const std::unordered_set<const TControl*> chosen(selected.begin(), selected.end());
    std::vector<TControl*> moved;
    for (TControl* c : selected) {
        const TControl* p = c->Parent();
        // The walk ends at the nearest selected ancestor or at null; null means that no ancestor
        // is selected and the control has to be moved itself.
        while (p && !chosen.contains(p))
            p = p->Parent();
        if (!p) moved.push_back(c);
    }
    return moved;
}

TWinControl& TDesigner::ParentNamed(const std::string& name) const {
    // An empty name, a name that is not found and a component that cannot hold controls all lead
    // to the form. A drag stores its parent as such a name, with empty standing for the form.
    if (!name.empty())
        if (auto* parent = dynamic_cast<TWinControl*>(FindDesignComponent(*FForm, name)))
            return *parent;
    return *FForm;
}

std::vector<std::string> TDesigner::SelectedNames() const {
    std::vector<std::string> names;
    for (const TComponent* c : FSelection)
        names.push_back(DesignName(*c, *FForm));
    return names;
}

std::vector<std::string> TDesigner::ComponentNames() {
    std::vector<std::string> names;
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        names.push_back(FForm->Components(i)->Name());
    return names;
}

TDesignResult TDesigner::Drop(const std::string& className, int x, int y, int width, int height) {
    // The container is chosen by what lies under the point, while x and y stay in form
    // coordinates; DropIn translates them.
    return DropIn(className, ContainerOf(ControlAt(x, y), *FForm), x, y, width, height);
}

TDesignResult TDesigner::DropIn(const std::string& className, TWinControl& parent, int x, int y,
                                int width, int height) {
    // Both refusals come before Act, so a bad class or size creates nothing.
    const TClassInfo* info = FindPaletteClass(className);
    if (!info) return Refuse("class " + className + " is not on the palette");
    if (width < 0 || height < 0) return Refuse("a size cannot be negative");
    return Act([&](TFormChange& change) {
        TComponent* component = CreateComponent(*info, FForm.get());
        change.Created(*component);
        component->SetName(FNames.Next(*FForm, info->Name()));
        if (auto* control = dynamic_cast<TControl*>(component)) {
            PlaceIn(*control, parent);
            // The point is given in form coordinates but bounds count from the parent: x 130 in a
            // panel whose origin is at 100 becomes 30. A width or height of 0 keeps the control's
            // own, each separately.
            const TPoint origin = FormOriginOf(parent);
            control->SetBounds(x - origin.X, y - origin.Y, width ? width : control->Width(),
                               height ? height : control->Height());
        }
        component->SetDesigning(true);
        FSelection = {component};
    });
}

// ---- Selection and layout -------------------------------------------------------------------

TDesignResult TDesigner::Select(const std::vector<std::string>& names) {
    // The new selection is built aside, so an unknown name refuses the call and leaves the old
    // selection as it was.
    std::vector<TComponent*> selection;
    for (const std::string& name : names) {
        // The form's name on its own ends the loop with an empty list, which is how a selected
        // form is represented.
        if (SameText(name, FForm->Name()) && names.size() == 1) break;
        TComponent* c = FindDesignComponent(*FForm, name);
        if (!c) return Refuse("there is no component named " + name);
        // A name given twice is taken once, at its first place. Order matters, since the first
        // selected component decides paste targets and default event names.
        if (std::find(selection.begin(), selection.end(), c) == selection.end())
            selection.push_back(c);
    }
    FSelection = std::move(selection);
    return {};
}

TSelectionView TDesigner::Selection() {
    TSelectionView view;
    view.Form = FSelection.empty();
    view.Names = SelectedNames();
    for (const TComponent* c : FSelection) {
        const TForeignObject* foreign = AsForeign(c);
        view.ClassNames.push_back(foreign ? foreign->ForeignClassName() : c->ClassName());
    }
    // Bounds and handles exist for controls only, so these lists can be shorter than Names and
    // need not match it by index. Handles are one flat list, eight to a control.
    for (const TControl* c : SelectedControls()) {
        view.Bounds.push_back(ToDesignRect(FormBoundsOf(*c)));
        for (const TRect& handle : HandlesOf(*c))
            view.Handles.push_back(ToDesignRect(handle));
    }
    return view;
}

TDesignResult TDesigner::MoveSelection(int dx, int dy) {
    // Controls and non-visual components are gathered apart because they move by different means,
    // yet both go into one action below, so a mixed selection moves as a single change.
    const std::vector<TControl*> controls = MovedControls();
    const std::vector<TComponent*> icons = SelectedNonVisual();
    if (controls.empty() && icons.empty()) return Refuse("no control is selected");
    return Act([&](TFormChange& change) {
        for (TControl* c : controls) {
            change.Touch(*c);
            c->SetBounds(Shifted(c->Left(), dx), Shifted(c->Top(), dy), c->Width(), c->Height());
        }
        MoveNonVisual(change, icons, dx, dy);
    });
}

TDesignResult TDesigner::SetSelectionBounds(int left, int top, int width, int height) {
    const std::vector<TControl*> controls = SelectedControls();
    if (controls.empty()) return Refuse("no control is selected");
    if (width < 0 || height < 0) return Refuse("a size cannot be negative");
    return Act([&](TFormChange& change) {
        // Each selected control gets the same place on the form and the same size, including one
        // nested in another selected control.
        for (TControl* c : controls) {
            change.Touch(*c);
            // Read inside the loop, since an earlier pass may have moved this parent. A control
            // without a parent is placed as if its origin were 0, 0.
            const TPoint origin = c->Parent() ? FormOriginOf(*c->Parent()) : TPoint{0, 0};
            // Left 130 under an origin of 100 is shifted by -100. The origin is widened before the
            // sign changes, because the lowest int has no positive counterpart.
            c->SetBounds(Shifted(left, -std::int64_t{origin.X}),
                         Shifted(top, -std::int64_t{origin.Y}), width, height);
        }
    });
}

void TDesigner::DeleteComponents(TFormChange& change, const std::vector<TComponent*>& selected) {
    // What the selected hold, at any depth, goes with them: among their controls and the
    // components the file nests in them, those whose place in the form's structure is inside
    // a selected one.
    const std::unordered_set<const TComponent*> chosen(selected.begin(), selected.end());
    TFormFileRecord* record = TFormFileRecord::Of(*FForm);
    std::vector<TComponent*> doomed;
    std::unordered_set<const TComponent*> seen;
    // A worklist that starts with the selection and grows by what each entry holds.
    std::vector<TComponent*> next = selected;
    while (!next.empty()) {
        TComponent* c = next.back();
        next.pop_back();
        // A component can be reached both as a control and through the file's record; the second
        // visit is dropped, so it is neither doomed nor expanded twice.
        if (!seen.insert(c).second) continue;
        // The walk starts at the component itself, so a selected one always qualifies. A control
        // that merely sits in a selected one, while the form's structure puts it elsewhere, is not
        // doomed, though its own children are still looked at.
        for (const TComponent* at = c; at && at != FForm.get(); at = StreamParent(*at))
            if (chosen.contains(at)) {
                doomed.push_back(c);
                break;
            }
        if (const auto* parent = dynamic_cast<const TWinControl*>(c))
            for (TControl* child : ControlsOf(*parent))
                next.push_back(child);
        // Without a record of the file, only the control hierarchy leads to children.
        if (record)
            for (TComponent* child : record->ChildrenOf(*c))
                next.push_back(child);
    }
    const std::unordered_set<const TObject*> gone(doomed.begin(), doomed.end());
    std::unordered_set<TComponent*> referrers;
    // Referrers that are going as well need no clearing. The set keeps a component that refers to
    // several doomed ones from being handled more than once.
    for (const TComponent* c : doomed)
        for (TComponent* referrer : FReferences.ReferrersOf(*c))
            if (!gone.contains(referrer)) referrers.insert(referrer);
    // References are cleared while the doomed components are still in the form, and through the
    // same change, so that they belong to one step with the removal.
    for (TComponent* c : referrers)
        ClearReferences(*c, *c, gone, change, 0);
    change.Remove(doomed);
    // The selection holds plain pointers, which must not outlive the removal.
    FSelection.clear();
}

TDesignResult TDesigner::DeleteSelection() {
    if (FSelection.empty()) return Refuse("nothing to delete: the form is selected");
    if (const std::string reason = InheritedAmong(FSelection); !reason.empty())
        return Refuse(reason);
    // A copy, because DeleteComponents clears FSelection.
    const std::vector<TComponent*> doomed = FSelection;
    return Act([&](TFormChange& change) { DeleteComponents(change, doomed); });
}

TDesignResult TDesigner::CopySelection(std::string& text) {
    if (FSelection.empty()) return Refuse("nothing to copy: the form is selected");
    try {
        // The text is assigned only once the whole selection has been written out, so a refusal
        // leaves the caller's text untouched.
        text = ComponentsText(FormTree(), SelectedNames());
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

TDesignResult TDesigner::CutSelection(std::string& text) {
    if (FSelection.empty()) return Refuse("nothing to cut: the form is selected");
    if (const std::string reason = InheritedAmong(FSelection); !reason.empty())
        return Refuse(reason);
    // The copy goes to a local first and reaches the caller only when the deletion has succeeded.
    // A refused cut therefore changes neither the form nor the caller's text.
    std::string copied;
    if (TDesignResult copy = CopySelection(copied); !copy) return copy;
    const std::vector<TComponent*> doomed = FSelection;
    TDesignResult result = Act([&](TFormChange& change) { DeleteComponents(change, doomed); });
    if (result) text = std::move(copied);
    return result;
}

TWinControl& TDesigner::PasteTarget() const {
    const std::vector<TControl*> controls = SelectedControls();
    // With nothing selected, or only non-visual components, the paste goes to the form itself.
    if (controls.empty()) return *FForm;
    // Into the one selected container, else beside the first selected control.
    if (auto* parent = dynamic_cast<TWinControl*>(controls.front());
        parent && FSelection.size() == 1 && TakesControls(*parent))
        return *parent;
    return ContainerOf(controls.front()->Parent(), *FForm);
}

TDesignResult TDesigner::Paste(const std::string& text) {
    std::vector<TFormObject> pasted;
    try {
        pasted = PastedObjects(*FForm, text, GridSize());
    } catch (const EDesignError& e) {
        // Refused directly, not through Refuse, to carry the line of the pasted text at which
        // reading failed.
        return TDesignResult::Refused(e.what(), e.Line());
    }
    TWinControl& target = PasteTarget();
    std::vector<std::string> names;
    try {
        for (const TFormObject& node : pasted) {
            // A panel directly on the form has depth 1. Pasting a group box with a button into it
            // gives 1 + 1 + 1, so 3 levels. All objects are checked before the first is added.
            CheckNesting(StreamDepth(target, *FForm) + 1 + TreeDepth(node));
            names.push_back(node.Name);
        }
    } catch (const EDesignError& e) {
        return Refuse(e.what());
    }
    // Objects that allow it are added to the live form; otherwise the form's whole tree is
    // extended and loaded anew. The names were collected above because both ways move the objects
    // out of the list.
    if (PastableInPlace(pasted))
        return Act([&](TFormChange& change) {
            PasteComponents(*FForm, target, std::move(pasted), FReadOptions, change);
            FSelection.clear();
            for (const std::string& name : names)
                FSelection.push_back(FForm->FindComponent(name));
        });
    return Act([&](TFormChange& change) {
        TFormObject tree = FormTree();
        // The target is needed only to find its node in the tree, before ReplaceForm runs. After
        // that the pasted components are referred to by name, not by pointer.
        TFormObject& into = NodeOf(tree, *FForm, target);
        for (TFormObject& node : pasted)
            into.Children.push_back(std::move(node));
        ReplaceForm(change, std::move(tree));
        Reloaded(names);
    });
}

// ---- Property grid --------------------------------------------------------------------------

std::vector<TPropertyGridRow> TDesigner::PropertyGridRows(TPropertyGridPage page) {
    try {
        // A failure while the rows are built gives an empty grid instead of an exception for the
        // window to handle.
        return PropertyGridRowsOf(Targets(), page, *FForm);
    } catch (const std::exception&) {
        return {};
    }
}

TDesignResult TDesigner::SetValue(const std::string& path, const TFormValue& value) {
    const std::vector<TComponent*> components = Targets();
    std::vector<TPropertyTarget> targets;
    std::vector<TPropertyValue> values;
    try {
        // The first pass resolves and converts for all targets and writes nothing, so one
        // component that cannot take the value refuses the edit for the whole selection.
        for (TComponent* c : components) {
            targets.push_back(Resolve(*c, path));
            values.push_back(ConvertValue(targets.back(), value, *FForm));
            if (IsSize(*c, targets.back()) && values.back().Ordinal < 0)
                return Refuse(path +
                              " cannot be negative: " + std::to_string(values.back().Ordinal));
        }
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return Act([&](TFormChange& change) {
        // The three lists run in parallel: entry i of each belongs to the same component.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            change.Touch(*components[i]);
            WriteValue(targets[i], values[i]);
        }
    });
}

TDesignResult TDesigner::SetProperty(const std::string& path, const std::string& value) {
    TFormValue parsed;
    // Empty text, or text of blanks and tabs alone, goes on as nil; ConvertValue decides whether
    // the property can take that.
    if (value.find_first_not_of(" \t") == std::string::npos) {
        parsed = TFormValue::OfNil();
    } else {
        try {
            parsed = ParseValueText(value);
        } catch (const std::exception& e) {
            // What no syntax reads is, for an event, a name with blanks or signs in it.
            if (IsEventPath(path))
                return Refuse(path + ": '" + Trimmed(value) + "' is not a valid method name");
            return Refuse(path + ": " + e.what());
        }
    }
    return SetValue(path, parsed);
}

TDesignResult TDesigner::SetStringProperty(const std::string& path, const std::string& text) {
    // The text skips ParseValueText, so quotes, digits or blanks in it remain plain text, and an
    // empty string is not turned into nil as in SetProperty.
    return SetValue(path, TFormValue::OfUtf8Text(text));
}

std::string TDesigner::DefaultEventName(const std::string& path) {
    // Takes what follows the last dot. Without a dot rfind gives npos, and adding 1 wraps it to 0,
    // so the whole path is kept.
    const std::string event = path.substr(path.rfind('.') + 1);
    // OnClick on Button1 gives Button1Click. The prefix goes in either case, but only when
    // something follows it; a bare On stays whole.
    const bool on = event.size() > 2 && (event[0] == 'O' || event[0] == 'o') &&
                    (event[1] == 'N' || event[1] == 'n');
    return Targets().front()->Name() + (on ? event.substr(2) : event);
}

TDesignResult TDesigner::BindDefaultEvent(const std::string& path) {
    for (TComponent* c : Targets()) {
        try {
            const TPropertyTarget target = Resolve(*c, path);
            if (target.Prop->Kind != TTypeKind::Method) return Refuse(path + " is not an event");
            // If any target already has a handler, the call succeeds without changing anything, so
            // an existing binding is not replaced.
            if (target.Prop->GetMethod(target.Owner).Assigned()) return {};
        } catch (const std::exception& e) {
            return Refuse(e.what());
        }
    }
    // The name comes from the first target, and SetValue gives it to all of them, so a multiple
    // selection shares one handler.
    return SetValue(path, TFormValue::OfIdent(DefaultEventName(path)));
}

std::vector<TPropertyTarget> TDesigner::BitmapTargets(const std::string& path) const {
    std::vector<TPropertyTarget> targets;
    // The property must be a writable bitmap on each target. One that fails throws, which stops
    // callers before they have changed anything.
    for (TComponent* c : Targets()) {
        targets.push_back(Resolve(*c, path));
        if (!IsBitmapProperty(*targets.back().Prop) || targets.back().Element >= 0)
            throw EDesignError(path + " is not a bitmap");
        if (!IsWritable(*targets.back().Prop)) throw EDesignError(path + " is read-only");
    }
    return targets;
}

TDesignResult TDesigner::SetBitmaps(const std::string& path, const TBitmap& image) {
    std::vector<TPropertyTarget> targets;
    try {
        targets = BitmapTargets(path);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    // Through the owner's writer, which copies the picture in and reports the change.
    const std::vector<TComponent*> components = Targets();
    return Act([&](TFormChange& change) {
        // All components are touched before the first picture is written, so the change sees each
        // in its earlier state.
        for (TComponent* c : components)
            change.Touch(*c);
        for (const TPropertyTarget& t : targets)
            t.Prop->SetObj(t.Owner, const_cast<TBitmap*>(&image));
        // As the form's reader counts them, so that the form reads back.
        TBitmapBudget budget;
        // Counted after the writes and inside the action, over the form and its components, so
        // that the new picture is part of the sum.
        CountBitmaps(*FForm, budget, 0);
        for (int i = 0; i < FForm->ComponentCount(); ++i)
            CountBitmaps(*FForm->Components(i), budget, 0);
    });
}

TDesignResult TDesigner::LoadBitmap(const std::string& path, const std::string& file) {
    // Read into a local first: a file that cannot be loaded is refused before the form is
    // involved.
    TBitmap image;
    try {
        image.LoadFromFile(file);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return SetBitmaps(path, image);
}

TDesignResult TDesigner::ClearBitmap(const std::string& path) {
    // Clearing assigns an empty picture by the same route, so it meets the same checks and is
    // recorded in the same way.
    const TBitmap empty;
    return SetBitmaps(path, empty);
}

TDesignImage TDesigner::BitmapImage(const std::string& path) {
    try {
        // Shows the first target's picture only. A path that is no writable bitmap, or a null one,
        // gives an empty image.
        const TPropertyTarget t = BitmapTargets(path).front();
        const auto* bitmap = dynamic_cast<const TBitmap*>(t.Prop->GetObj(t.Owner));
        if (!bitmap) return {};
        return {bitmap->Width(), bitmap->Height(), bitmap->Surface().Pixels()};
    } catch (const std::exception&) {
        return {};
    }
}
