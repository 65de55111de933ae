// The session's files, form text, undo and redo, and test mode.
#include "designer/Designer.h"

#include "designer/DesignErrors.h"
#include "designer/FormAccess.h"
#include "designer/Grid.h"
#include "designer/PaletteView.h"
#include "platform/streaming/ForeignComponent.h"
#include "platform/streaming/FormStreaming.h"
#include "platform/streaming/TextForm.h"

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

TDesigner::TDesigner() : FForm(std::make_unique<TDesignForm>()) {
    // Form files may name the platform's own classes (popup menus) besides the palette's.
    RegisterControlClasses();
    ReceiveRegistrations();
    FForm->SetEventSink([this](const std::string& line) { FEventLog.push_back(line); });
    New();
}

TDesigner::~TDesigner() = default;

TDesignResult TDesigner::Act(const std::function<void()>& change) {
    if (FTesting) return Refuse("the form is being tested");
    CancelDrag();
    std::optional<TFormState> before;
    try {
        before = Capture();
        change();
    } catch (const std::exception& e) {
        if (before) RestoreAfterFailure(*before);
        if (const auto* form = dynamic_cast<const EFormFileError*>(&e))
            return TDesignResult::Refused(form->Reason(), LineOf(*form));
        if (const auto* design = dynamic_cast<const EDesignError*>(&e))
            return TDesignResult::Refused(design->what(), design->Line());
        return TDesignResult::Refused(e.what());
    }
    FUndo.Record(std::move(*before));
    FStateId = FNextId++;
    return {};
}

TDesignResult TDesigner::Refuse(const std::string& reason) const {
    return TDesignResult::Refused(reason);
}

TFormState TDesigner::Capture() const {
    return {SaveFormToBytes(*FForm, TFormFormat::Binary, FRootClass), FRootClass, SelectedNames(),
            FStateId};
}

void TDesigner::Restore(const TFormState& state) {
    LoadFormFromBytes(*FForm, state.Bytes, "the undo snapshot");
    FRootClass = state.RootClass;
    FStateId = state.Id;
    Reloaded(state.Selection);
}

void TDesigner::RestoreAfterFailure(const TFormState& state) {
    try {
        Restore(state);
    } catch (const std::exception&) {
        // The form's own snapshot reads back; should it not, the form stays as the failure left
        // it, which the refusal reports.
    }
}

void TDesigner::Reloaded(const std::vector<std::string>& selection) {
    FForm->SetDesigning(!FTesting, true);
    FSelection.clear();
    for (const std::string& name : selection)
        if (TComponent* c = FForm->FindComponent(name)) FSelection.push_back(c);
    FForm->Invalidate();
}

void TDesigner::Reset(const std::string& fileName) {
    FFileName = fileName;
    FUndo.Clear();
    FDrag = {};
    FStateId = FSavedId = FNextId++;
    Reloaded({});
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
    return ::PlaceholderNote(*FForm);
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
    return Act([&] {
        FRootClass = LoadFormFromTree(*FForm, tree, "", FReadOptions);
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
    return Travel(&TUndoStack::Undo);
}

TDesignResult TDesigner::Redo() {
    if (FTesting) return Refuse("the form is being tested");
    if (!FUndo.CanRedo()) return Refuse("there is nothing to redo");
    return Travel(&TUndoStack::Redo);
}

TDesignResult TDesigner::Travel(TFormState (TUndoStack::*step)(TFormState)) {
    CancelDrag();
    try {
        Restore((FUndo.*step)(Capture()));
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
    return {};
}

// ---- Test mode ------------------------------------------------------------------------------

TDesignResult TDesigner::EnterTestMode() {
    if (FTesting) return {};
    CancelDrag();
    try {
        FBeforeTest = Capture();
    } catch (const std::exception& e) {
        return Refuse(e.what());
    }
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
    Restore(*FBeforeTest);
    FBeforeTest.reset();
}

std::vector<std::string> TDesigner::TakeEventLog() {
    return std::exchange(FEventLog, {});
}
