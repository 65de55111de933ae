// SPDX-License-Identifier: MIT
// Design actions on one button of a form of n buttons (100, 1000, 10000): each should cost what
// it changes, so the ratios to n = 100 printed at the end stay near 1. An action's ...AndRepaint
// twin repaints the form after it, as the window does. Undo steps hold what their action
// changed: undo_bytes_per_step counts it.
#include "bench/RatioReporter.h"
#include "bench/designer/ButtonForm.h"
#include "designer/DesignScript.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using TBench = std::function<void(benchmark::State&, int)>;
// An action, and whether the form's pixels follow each one as the window's do.
using TActionBench = std::function<void(benchmark::State&, int, bool)>;

// WHAT/N for each of the sizes.
void Register(const std::string& what, benchmark::TimeUnit unit, const TBench& bench,
              const std::vector<int>& sizes = kFormSizes) {
    for (const int n : sizes)
        benchmark::RegisterBenchmark((what + "/" + std::to_string(n)).c_str(),
                                     [=](benchmark::State& state) { bench(state, n); })
            ->Unit(unit);
}

// WHAT alone and WHATAndRepaint.
void RegisterAction(const std::string& what, const TActionBench& bench) {
    for (const bool repaint : {false, true})
        Register(what + (repaint ? "AndRepaint" : ""), benchmark::kMicrosecond,
                 [=](benchmark::State& state, int n) { bench(state, n, repaint); });
}

// Checks the action's result; with repaint the form is repainted where it changed.
void Done(TDesigner& designer, const TDesignResult& result, bool repaint) {
    Check(result);
    if (repaint) benchmark::DoNotOptimize(designer.UpdateFormPixels());
}

// The undo memory the timed actions added, per action.
void CountUndoBytes(benchmark::State& state, const TDesigner& designer, std::size_t before) {
    state.counters["undo_bytes_per_step"] =
        static_cast<double>(designer.UndoBytes() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void SelectByName(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    int i = 0;
    for (auto _ : state)
        Check(designer->Select({"KvZarnButton" + std::to_string(i++ % n + 1)}));
}

void SelectByClick(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    const int visible = std::min(n, 1000);
    int i = 0;
    for (auto _ : state) {
        const int b = i++ % visible;
        const int x = ButtonX(b) + 36, y = ButtonY(b) + 24;
        designer->PointerDown(x, y, TDesignButton::Left, 0);
        designer->PointerUp(x, y, TDesignButton::Left, 0);
    }
    if (designer->Selection().Names.empty()) state.SkipWithError("the click selected nothing");
}

void MoveOne(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    const std::size_t before = designer->UndoBytes();
    int dx = 8;
    for (auto _ : state) {
        Done(*designer, designer->MoveSelection(dx, 0), repaint);
        dx = -dx;
    }
    CountUndoBytes(state, *designer, before);
}

void ResizeOne(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    const TDesignRect at = designer->Selection().Bounds.at(0);
    int i = 0;
    for (auto _ : state)
        Done(*designer, designer->SetSelectionBounds(at.Left, at.Top, i++ % 2 ? 73 : 81, 49),
             repaint);
}

void EditOneProperty(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    const std::size_t before = designer->UndoBytes();
    int i = 0;
    for (auto _ : state)
        Done(*designer, designer->SetProperty("ButtonShape", i++ % 2 ? "shDiamond" : "shEllipse"),
             repaint);
    CountUndoBytes(state, *designer, before);
}

void DropOne(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    for (auto _ : state) {
        Done(*designer, designer->Drop("TKvZarnButton", 3, 3, 0, 0), repaint);
        state.PauseTiming();
        Done(*designer, designer->Undo(), repaint);
        state.ResumeTiming();
    }
}

void DeleteOne(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    for (auto _ : state) {
        state.PauseTiming();
        Check(designer->Select({MiddleButton(n)}));
        state.ResumeTiming();
        Done(*designer, designer->DeleteSelection(), repaint);
        state.PauseTiming();
        Done(*designer, designer->Undo(), repaint);
        state.ResumeTiming();
    }
}

void UndoMove(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    for (auto _ : state) {
        state.PauseTiming();
        Done(*designer, designer->MoveSelection(8, 0), repaint);
        state.ResumeTiming();
        Done(*designer, designer->Undo(), repaint);
    }
}

void RedoMove(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    Done(*designer, designer->MoveSelection(8, 0), repaint);
    for (auto _ : state) {
        state.PauseTiming();
        Done(*designer, designer->Undo(), repaint);
        state.ResumeTiming();
        Done(*designer, designer->Redo(), repaint);
    }
}

// Puts the button back among the others, at its place in the form's components and on the form.
void UndoDelete(benchmark::State& state, int n, bool repaint) {
    const auto designer = MakeDesigner(n);
    for (auto _ : state) {
        state.PauseTiming();
        Check(designer->Select({MiddleButton(n)}));
        Done(*designer, designer->DeleteSelection(), repaint);
        state.ResumeTiming();
        Done(*designer, designer->Undo(), repaint);
    }
}

void PropertyGridRows(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    for (auto _ : state)
        benchmark::DoNotOptimize(designer->PropertyGridRows(TPropertyGridPage::Properties));
}

// A design script of that many drops on a new form: its time should grow as the number of
// drops, per_drop staying the same.
void ScriptDrops(benchmark::State& state, int drops) {
    std::string script;
    for (int i = 0; i < drops; ++i)
        script += "drop TKvZarnButton " + std::to_string(ButtonX(i)) + " " +
                  std::to_string(ButtonY(i)) + "\n";
    for (auto _ : state) {
        state.PauseTiming();
        // The session first: it makes the palette receive what Register registers.
        auto designer = std::make_unique<TDesigner>();
        KvZarnButton::Register();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunDesignScript(*designer, script, "bench.zds"));
        state.PauseTiming();
        designer.reset();
        state.ResumeTiming();
    }
    state.counters["per_drop"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * drops,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The ratios to n = 100, then that of the design script's 3000 drops to its 300 (goal <= 10).
class TDesignerReporter : public TRatioReporter {
public:
    TDesignerReporter() : TRatioReporter("action", kLargerSizes, "100", CpuTime) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        TRatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (!name.starts_with("ScriptDrops/")) continue;
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (run.run_type == Run::RT_Iteration && !FScript.contains(name)))
                FScript[name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        TRatioReporter::Finalize();
        const auto few = FScript.find("ScriptDrops/300"), many = FScript.find("ScriptDrops/3000");
        if (few == FScript.end() || many == FScript.end()) return;
        std::printf("\nScriptDrops 3000 drops / 300 drops: %.2f\n", many->second / few->second);
    }

private:
    std::map<std::string, double> FScript;
};

} // namespace

// The tools: aligning two buttons, one button to the front and back, moving a non-visual
// component's icon, a pointer move of a drag, which lines the button up with the guides of its
// siblings, and the glyph editor's preview of one button.
void AlignTwo(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    const int middle = std::min(n, 1000) / 2;
    Check(designer->Select({MiddleButton(n), "KvZarnButton" + std::to_string(middle + 41)}));
    for (auto _ : state) {
        Check(designer->AlignSelection(TDesignAlign::Left));
        state.PauseTiming();
        Check(designer->Undo());
        state.ResumeTiming();
    }
}

void FrontAndBack(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    bool front = true;
    for (auto _ : state) {
        Check(front ? designer->BringToFront() : designer->SendToBack());
        front = !front;
    }
}

void MoveOneIcon(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(
        n, "  object PopupMenu1: TPopupMenu\r\n    Left = 8\r\n    Top = 8\r\n  end\r\n");
    Check(designer->Select({"PopupMenu1"}));
    const std::size_t before = designer->UndoBytes();
    int dx = 8;
    for (auto _ : state) {
        Check(designer->MoveSelection(dx, 0));
        dx = -dx;
    }
    CountUndoBytes(state, *designer, before);
}

void DragMove(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    const int b = std::min(n, 1000) / 2 - 1;
    const int x = ButtonX(b) + 36, y = ButtonY(b) + 24;
    designer->PointerDown(x, y, TDesignButton::Left, 0);
    designer->PointerMove(x + 8, y, 0);
    int dx = 16;
    for (auto _ : state) {
        designer->PointerMove(x + dx, y, 0);
        dx = dx == 8 ? 16 : 8;
    }
    designer->PointerUp(x + dx, y, TDesignButton::Left, 0);
}

void GlyphPreview(benchmark::State& state, int n) {
    const auto designer = MakeDesigner(n);
    Check(designer->Select({MiddleButton(n)}));
    const TGlyphSlotChange letter{TGlyphSlot::Center, TGlyphSlotChange::Keep, "", true, "X"};
    TDesignImage image;
    for (auto _ : state)
        Check(designer->GlyphPreview({letter}, image));
}

int main(int argc, char** argv) {
    Register("SelectByName", benchmark::kMicrosecond, SelectByName);
    Register("SelectByClick", benchmark::kMicrosecond, SelectByClick);
    RegisterAction("MoveOne", MoveOne);
    RegisterAction("ResizeOne", ResizeOne);
    RegisterAction("EditOneProperty", EditOneProperty);
    RegisterAction("DropOne", DropOne);
    RegisterAction("DeleteOne", DeleteOne);
    RegisterAction("UndoMove", UndoMove);
    RegisterAction("RedoMove", RedoMove);
    RegisterAction("UndoDelete", UndoDelete);
    Register("PropertyGridRows", benchmark::kMicrosecond, PropertyGridRows);
    // By drops, apart from the form sizes: the ratio that matters is 3000 drops to 300.
    Register("ScriptDrops", benchmark::kMillisecond, ScriptDrops, {300, 3000});
    Register("AlignTwo", benchmark::kMicrosecond, AlignTwo);
    Register("FrontAndBack", benchmark::kMicrosecond, FrontAndBack);
    Register("MoveOneIcon", benchmark::kMicrosecond, MoveOneIcon);
    Register("DragMove", benchmark::kMicrosecond, DragMove);
    Register("GlyphPreview", benchmark::kMicrosecond, GlyphPreview);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TDesignerReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
