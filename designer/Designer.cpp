// SPDX-License-Identifier: MIT
// The session's files, form text, undo and redo, and test mode.
#include "designer/Designer.h"

#include "designer/DesignErrors.h"
#include "designer/FormAccess.h"
#include "designer/Grid.h"
#include "designer/PaletteView.h"
#include "platform/streaming/binding/ForeignComponent.h"
#include "platform/streaming/binding/FormStreaming.h"
#include "platform/streaming/format/TextForm.h"

namespace {

TFormFormat FormatOf(TDesignFormat format) {
    return format == TDesignFormat::Binary ? TFormFormat::Binary : TFormFormat::Text;
}

int LineOf(const EFormFileError& e) {
    return e.Where() == EFormFileError::wLine ? static_cast<int>(e.Position()) : 0;
}

} // namespace

std::unique_ptr<TDesignSession> NewDesignSession() {
    return std::make_unique<TDesigner>();
}

TDesigner::TDesigner() : FForm(std::make_unique<TDesignForm>()), FReferences(*FForm) {
    // Form files may name the platform's own classes (popup menus) besides the palette's.
    RegisterControlClasses();
    ReceiveRegistrations();
    FForm->SetEventSink([this](const std::string& line) { FEventLog.push_back(line); });
    New();
}

TDesigner::~TDesigner() = default;

TDesignResult TDesigner::Act(const std::function<void(TFormChange&)>& change) {
    if (FTesting) return Refuse("the form is being tested");
    CancelDrag();
    auto recording = std::make_unique<TFormChange>(*FForm, State());
    try {
        change(*recording);
    } catch (const std::exception& e) {
        try {
            Follow(*recording->Revert());
        } catch (const std::exception&) {
            // What was changed goes back through the writers that took it; should one refuse
            // now, the form stays as the failure left it, which the refusal reports.
        }
        if (const auto* form = dynamic_cast<const EFormFileError*>(&e))
            return TDesignResult::Refused(form->Reason(), LineOf(*form));
        if (const auto* design = dynamic_cast<const EDesignError*>(&e))
            return TDesignResult::Refused(design->what(), design->Line());
        return TDesignResult::Refused(e.what());
    }
    Record(std::move(recording));
    return {};
}

void TDesigner::Record(std::unique_ptr<TFormChange> change) {
    FStateId = FNextId++;
    std::unique_ptr<TUndoStep> step = change->Finish(State());
    Follow(*step);
    FUndo.Record(std::move(step));
}

TDesignResult TDesigner::Refuse(const std::string& reason) const {
    return TDesignResult::Refused(reason);
}

TDesignState TDesigner::State() const {
    return {FSelection, FRootClass, FStateId};
}

void TDesigner::Follow(const TUndoStep& step) {
    const TDesignState& state = step.Shown();
    FSelection = state.Selection;
    FRootClass = state.RootClass;
    FStateId = state.Id;
    for (TComponent* c : step.Components())
        FReferences.Update(*c);
    for (const std::string& name : step.FreedNames())
        FNames.Freed(name);
    if (step.Restructures()) ++FStructure;
}

void TDesigner::Rebuilt() {
    FReferences.Rebuild();
    FNames.Clear();
    ++FStructure;
}

void TDesigner::ReplaceForm(TFormChange& change, TFormObject tree) {
    change.Touch(*FForm);
    std::vector<TComponent*> old;
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        old.push_back(FForm->Components(i));
    change.Remove(old);
    change.KeepRecord();
    FRootClass = LoadFormFromTree(*FForm, std::move(tree), "", FReadOptions);
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        change.Created(*FForm->Components(i));
}

void TDesigner::Reloaded(const std::vector<std::string>& selection) {
    FForm->SetDesigning(!FTesting, true);
    FSelection.clear();
    for (const std::string& name : selection)
        if (TComponent* c = FindDesignComponent(*FForm, name)) FSelection.push_back(c);
    FForm->Invalidate();
}

void TDesigner::Reset(const std::string& fileName) {
    FFileName = fileName;
    FUndo.Clear();
    FDrag = {};
    FStateId = FSavedId = FNextId++;
    Reloaded({});
    Rebuilt();
}

TFormObject TDesigner::FormTree() const {
    return WriteComponentTree(*FForm, FRootClass);
}

// ---- Files ----------------------------------------------------------------------------------

TDesignResult TDesigner::New() {
    if (FTesting) return Refuse("the form is being tested");
    TForm fresh(nullptr);
    fresh.SetName("Form1");
    fresh.SetCaption("Form1");
    LoadFormFromTree(*FForm, WriteComponentTree(fresh, "TForm1"), "a new form");
    FRootClass = "TForm1";
    Reset("");
    return {};
}

TDesignResult TDesigner::Open(const std::string& path) {
    if (FTesting) return Refuse("the form is being tested");
    try {
        FRootClass = LoadFormFromFile(*FForm, path, FReadOptions);
    } catch (const EFormFileError& e) {
        return TDesignResult::Refused(e.what(), LineOf(e));
    } catch (const std::exception& e) {
        return Refuse(path + ": " + e.what());
    }
    Reset(path);
    return {};
}

TDesignResult TDesigner::Save(const std::string& path, TDesignFormat format) {
    try {
        SaveFormToFile(*FForm, path, FormatOf(format), FRootClass);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    FFileName = path;
    FSavedId = FStateId;
    return {};
}

TDesignResult TDesigner::FormBytes(TDesignFormat format, std::vector<std::uint8_t>& bytes) {
    try {
        bytes = SaveFormToBytes(*FForm, FormatOf(format), FRootClass);
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

std::string TDesigner::PlaceholderNote() {
    // Asked for every frame; only components coming or going change it.
    if (FNoteStructure != FStructure) {
        FNote = ::PlaceholderNote(*FForm);
        FNoteStructure = FStructure;
    }
    return FNote;
}

std::string TDesigner::FormText() {
    try {
        return WriteTextForm(FormTree());
    } catch (const std::exception&) {
        return {};
    }
}

TDesignResult TDesigner::ApplyFormText(const std::string& text) {
    TFormObject tree;
    try {
        tree = ReadTextForm(text, "");
    } catch (const EFormFileError& e) {
        return TDesignResult::Refused(e.Reason(), LineOf(e));
    }
    const std::vector<std::string> selection = SelectedNames();
    return Act([&](TFormChange& change) {
        ReplaceForm(change, std::move(tree));
        Reloaded(selection);
    });
}

// ---- Palette --------------------------------------------------------------------------------

std::vector<TPalettePageEntries> TDesigner::Palette() {
    return PaletteEntries();
}

TDesignResult TDesigner::SetGridSize(int size) {
    if (size < kMinGridSize || size > kMaxGridSize)
        return Refuse("the grid size is " + std::to_string(kMinGridSize) + " to " +
                      std::to_string(kMaxGridSize) + " pixels, not " + std::to_string(size));
    FGridSize = size;
    return {};
}

TDesignResult TDesigner::ChooseClass(const std::string& className) {
    if (className.empty()) {
        FChosenClass.clear();
        return {};
    }
    const TClassInfo* info = FindPaletteClass(className);
    if (!info) return Refuse("class " + className + " is not on the palette");
    FChosenClass = info->Name();
    return {};
}

// ---- Undo -----------------------------------------------------------------------------------

TDesignResult TDesigner::Undo() {
    if (FTesting) return Refuse("the form is being tested");
    if (!FUndo.CanUndo()) return Refuse("there is nothing to undo");
    CancelDrag();
    try {
        Follow(FUndo.Undo());
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

TDesignResult TDesigner::Redo() {
    if (FTesting) return Refuse("the form is being tested");
    if (!FUndo.CanRedo()) return Refuse("there is nothing to redo");
    CancelDrag();
    try {
        Follow(FUndo.Redo());
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

// ---- Test mode ------------------------------------------------------------------------------

TDesignResult TDesigner::EnterTestMode() {
    if (FTesting) return {};
    CancelDrag();
    // The test may change any property of any component (a control that answers the pointer),
    // none of the form's structure.
    FTestChange = std::make_unique<TFormChange>(*FForm, State());
    FTestChange->Touch(*FForm);
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        FTestChange->Touch(*FForm->Components(i));
    FTesting = true;
    FEventLog.clear();
    FForm->SetDesigning(false, true);
    return {};
}

void TDesigner::LeaveTestMode() {
    if (!FTesting) return;
    // A button still held is let go away from every control, so that no click fires.
    for (const TMouseButton button : FTestButtons)
        FormMouseUp(*FForm, button, {}, -1, -1);
    FTestButtons.clear();
    FormMouseLeave(*FForm);
    FTesting = false;
    Follow(*FTestChange->Revert());
    FTestChange.reset();
    FForm->SetDesigning(true, true);
    FForm->Invalidate();
}

std::vector<std::string> TDesigner::TakeEventLog() {
    return std::exchange(FEventLog, {});
}
