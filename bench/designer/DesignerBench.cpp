// Design actions on a form of 1000 buttons: selecting, moving, one property edit and undo, each
// an undo snapshot of the whole form, and the repaint that follows a move.
#include "bench/designer/ButtonForm.h"

#include <benchmark/benchmark.h>

namespace {

// Called after the loop, once the iterations are done. The added one stands for the selection made
// before the loop, which leaves an undo snapshot as well.
void Counters(benchmark::State& state, TDesigner& designer) {
    state.counters["undo_bytes_per_step"] = benchmark::Counter(
        static_cast<double>(designer.UndoBytes()) / static_cast<double>(state.iterations() + 1));
}

void BM_SelectByName(benchmark::State& state) {
    const auto designer = MakeDesigner();
    int i = 0;
    for (auto _ : state)
        Check(designer->Select({"KvZarnButton" + std::to_string(i++ % kButtons + 1)}));
}

void BM_SelectByClick(benchmark::State& state) {
    const auto designer = MakeDesigner();
    int i = 0;
    for (auto _ : state) {
        const int n = i++ % kButtons;
        // The middle of a 73x49 button: n = 41 is in column 1 of row 1 and is clicked at (116,
        // 80).
        const int x = n % 40 * 80 + 36, y = n / 40 * 56 + 24;
        designer->PointerDown(x, y, TDesignButton::Left, 0);
        designer->PointerUp(x, y, TDesignButton::Left, 0);
    }
}

void BM_MoveOne(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
    // The sign flips after each move, so the button swings between its starting place and 8 pixels
    // to the right, however many rounds run.
    int dx = 8;
    for (auto _ : state) {
        Check(designer->MoveSelection(dx, 0));
        dx = -dx;
    }
    Counters(state, *designer);
}

void BM_MoveAndRepaint(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
    int dx = 8;
    for (auto _ : state) {
        Check(designer->MoveSelection(dx, 0));
        benchmark::DoNotOptimize(designer->UpdateFormPixels());
        dx = -dx;
    }
}

void BM_EditOneProperty(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
    // Button 500 starts as a diamond (its i of 499 is odd) and the first edit asks for an ellipse,
    // so each round changes the value.
    int i = 0;
    for (auto _ : state)
        Check(designer->SetProperty("ButtonShape", i++ % 2 ? "shDiamond" : "shEllipse"));
    Counters(state, *designer);
}

void BM_Undo(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
    for (auto _ : state) {
        // Only the undo is timed. The move gives it a step to take back, and the undo puts the
        // button back where the next move starts.
        state.PauseTiming();
        Check(designer->MoveSelection(8, 0));
        state.ResumeTiming();
        Check(designer->Undo());
    }
}

void BM_PropertyGridRows(benchmark::State& state) {
    const auto designer = MakeDesigner();
    // Selected once, ahead of the loop, so only the call for the rows is timed.
    Check(designer->Select({"KvZarnButton500"}));
    for (auto _ : state)
        benchmark::DoNotOptimize(designer->PropertyGridRows(TPropertyGridPage::Properties));
}

BENCHMARK(BM_SelectByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectByClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneProperty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyGridRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
