// SPDX-License-Identifier: MIT
#include "designer/DesignClipboard.h"

#include "designer/Clipboard.h"
#include "designer/DesignErrors.h"
#include "designer/FormAccess.h"
#include "designer/PastedComponents.h"
#include "platform/streaming/binding/LoadedForm.h"

#include <algorithm>

namespace {

// How deep the component sits in the form's file: 1 for the form's own.
int StreamDepth(const TComponent& component, const TComponent& form) {
    int depth = 0;
    for (const TComponent* at = &component; at && at != &form; at = TLoadedForm::StreamParent(*at))
        ++depth;
    return depth;
}

// How many levels of children the object holds.
int TreeDepth(const TFormObject& object) {
    // An object without children gives 0, a panel holding one button 1.
    int depth = 0;
    for (const TFormObject& child : object.Children)
        depth = std::max(depth, TreeDepth(child) + 1);
    return depth;
}

// What the readers would refuse is not made: a form stays one that can be saved and read back.
void CheckNesting(int depth) {
    // A depth equal to the limit still passes.
    if (depth > MaxFormNesting)
        throw EDesignError("objects would be nested " + std::to_string(depth) +
                           " deep, more than the " + std::to_string(MaxFormNesting) +
                           " a form file may hold");
}

} // namespace

TDesignResult TDesignClipboard::Copy(std::string& text) {
    if (FSelection.Items().empty())
        return TDesignResult::Refused("nothing to copy: the form is selected");
    try {
        text = ComponentsText(FDocument.FormTree(), FSelection.Names());
    } catch (const std::exception& e) {
        return TDesignResult::Refused(e.what());
    }
    return {};
}

// Inherited components are refused before anything changes. The caller's text is set only once the
// deletion has succeeded, so a refused cut leaves both it and the form as they were.
TDesignResult TDesignClipboard::Cut(std::string& text) {
    if (FSelection.Items().empty())
        return TDesignResult::Refused("nothing to cut: the form is selected");
    if (const std::string reason = TDesignEdits::InheritedAmong(FSelection.Items());
        !reason.empty())
        return TDesignResult::Refused(reason);
    std::string copied;
    if (TDesignResult copy = Copy(copied); !copy) return copy;
    // A copy, so the list being deleted stays whole whatever happens to the selection meanwhile.
    const std::vector<TComponent*> doomed = FSelection.Items();
    TDesignResult result =
        FUndo.Act([&](TFormChange& change) { FEdits.DeleteComponents(change, doomed); });
    if (result) text = std::move(copied);
    return result;
}

// With no control selected, also when only non-visual components are, the form is the target. A
// container selected together with others is not pasted into: the paste goes where the first
// selected control sits.
TWinControl& TDesignClipboard::PasteTarget() const {
    TDesignForm& form = FDocument.Form();
    const std::vector<TControl*> controls = FSelection.Controls();
    if (controls.empty()) return form;
    // Into the one selected container, else beside the first selected control.
    if (auto* parent = dynamic_cast<TWinControl*>(controls.front());
        parent && FSelection.Items().size() == 1 && TakesControls(*parent))
        return *parent;
    return ContainerOf(controls.front()->Parent(), form);
}

TDesignResult TDesignClipboard::Paste(const std::string& text, int offset) {
    TDesignForm& form = FDocument.Form();
    std::vector<TFormObject> pasted;
    try {
        // Read and checked in full before FUndo.Act, so text that is refused leaves the form
        // untouched and makes no undo step.
        pasted = PastedObjects(form, text, offset);
    } catch (const EDesignError& e) {
        return TDesignResult::Refused(e.what(), e.Line());
    }
    TWinControl& target = PasteTarget();
    std::vector<std::string> names;
    try {
        for (const TFormObject& node : pasted) {
            // The depth of the target, one for the pasted object, and the levels below it: a panel
            // with a button, pasted into a panel on the form, gives 1 + 1 + 1 = 3.
            CheckNesting(StreamDepth(target, form) + 1 + TreeDepth(node));
            // Names are noted now because both ways below move the objects out; afterwards the new
            // components are found by these names.
            names.push_back(node.Name);
        }
    } catch (const EDesignError& e) {
        return TDesignResult::Refused(e.what());
    }
    // Objects that can join the live form are created in the target, and the components already
    // there stay. Others go through the tree: the whole form is written out, extended and read
    // again.
    if (PastableInPlace(pasted))
        return FUndo.Act([&](TFormChange& change) {
            PasteComponents(form, target, std::move(pasted), FDocument.ReadOptions(), change);
            std::vector<TComponent*> selection;
            for (const std::string& name : names)
                selection.push_back(form.FindComponent(name));
            FSelection.Set(std::move(selection));
        });
    return FUndo.Act([&](TFormChange& change) {
        TFormObject tree = FDocument.FormTree();
        // The target has to be looked up before ReplaceForm, which replaces the components; into
        // is not used after the tree is moved.
        TFormObject& into = NodeOf(tree, form, target);
        for (TFormObject& node : pasted)
            into.Children.push_back(std::move(node));
        FDocument.ReplaceForm(change, std::move(tree));
        // The selection is given names, since the components it pointed to have been replaced.
        FSelection.Reloaded(names);
    });
}
