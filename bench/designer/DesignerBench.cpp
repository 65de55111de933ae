// Design actions on a form of 1000 buttons: selecting, moving, one property edit and undo, each
// an undo snapshot of the whole form, and the repaint that follows a move.
#include "control/Register.h"
#include "designer/Designer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kButtons = 1000;

// 40 columns of 25 buttons, shapes and styles mixed, as the streaming benchmark lays them out.
std::string FormText() {
    std::string text = "object Form1: TForm1\r\n  ClientWidth = 3200\r\n  ClientHeight = 1400\r\n";
    for (int i = 0; i < kButtons; ++i) {
        text += "  object KvZarnButton" + std::to_string(i + 1) + ": TKvZarnButton\r\n";
        text += "    Left = " + std::to_string(i % 40 * 80) + "\r\n";
        text += "    Top = " + std::to_string(i / 40 * 56) + "\r\n";
        text += "    Width = 73\r\n    Height = 49\r\n";
        text += std::string("    ButtonShape = ") + (i % 2 ? "shDiamond" : "shEllipse") + "\r\n";
        text += std::string("    ButtonStyle = ") + (i % 3 ? "stFlat" : "stRaised") + "\r\n";
        text += "  end\r\n";
    }
    return text + "end\r\n";
}

void Check(const TDesignResult& result) {
    if (!result) throw std::runtime_error(result.Error);
}

std::unique_ptr<TDesigner> MakeDesigner() {
    auto designer = std::make_unique<TDesigner>();
    KvZarnButton::Register();
    Check(designer->ApplyFormText(FormText()));
    designer->UpdateFormPixels();
    return designer;
}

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
        const int x = n % 40 * 80 + 36, y = n / 40 * 56 + 24;
        designer->PointerDown(x, y, TDesignButton::Left, 0);
        designer->PointerUp(x, y, TDesignButton::Left, 0);
    }
}

void BM_MoveOne(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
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
    int i = 0;
    for (auto _ : state)
        Check(designer->SetProperty("ButtonShape", i++ % 2 ? "shDiamond" : "shEllipse"));
    Counters(state, *designer);
}

void BM_Undo(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
    for (auto _ : state) {
        state.PauseTiming();
        Check(designer->MoveSelection(8, 0));
        state.ResumeTiming();
        Check(designer->Undo());
    }
}

void BM_InspectorRows(benchmark::State& state) {
    const auto designer = MakeDesigner();
    Check(designer->Select({"KvZarnButton500"}));
    for (auto _ : state)
        benchmark::DoNotOptimize(designer->InspectorRows(TInspectorPage::Properties));
}

BENCHMARK(BM_SelectByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectByClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneProperty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InspectorRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
