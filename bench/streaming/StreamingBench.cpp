// Form files of 1000 buttons: saving a form to bytes and loading those bytes into a new form, in
// the text and the binary format. Items are buttons, so the rate reads as buttons a second.
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/FormStreaming.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kButtons = 1000;

// 40 columns of 25 buttons, shapes and styles mixed, a caption of its own on every tenth.
std::unique_ptr<TForm> MakeForm() {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    form->SetClientSize(40 * 80, 25 * 56);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new TKvZarnButton(form.get());
        b->SetName("KvZarnButton" + std::to_string(i + 1));
        b->SetParent(form.get());
        b->SetBounds(i % 40 * 80, i / 40 * 56, 73, 49);
        b->SetButtonShape(i % 2 ? shDiamond : shEllipse);
        b->SetStyle(i % 3 ? stFlat : stRaised);
        if (i % 10 == 0) b->SetCaption("ABCDE");
    }
    return form;
}

const char* FormatName(TFormFormat format) {
    return format == TFormFormat::Text ? "text" : "binary";
}

void RegisterStreaming() {
    for (TFormFormat format : {TFormFormat::Text, TFormFormat::Binary}) {
        benchmark::RegisterBenchmark((std::string("Save/") + FormatName(format) + "/1000").c_str(),
                                     [=](benchmark::State& state) {
                                         const std::unique_ptr<TForm> form = MakeForm();
                                         std::size_t bytes = 0;
                                         for (auto _ : state) {
                                             const std::vector<std::uint8_t> saved =
                                                 SaveFormToBytes(*form, format, "TForm1");
                                             bytes = saved.size();
                                             benchmark::DoNotOptimize(saved.data());
                                         }
                                         state.SetItemsProcessed(state.iterations() * kButtons);
                                         state.counters["bytes"] = static_cast<double>(bytes);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Load/") + FormatName(format) + "/1000").c_str(),
                                     [=](benchmark::State& state) {
                                         const std::vector<std::uint8_t> saved =
                                             SaveFormToBytes(*MakeForm(), format, "TForm1");
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             auto form = std::make_unique<TForm>(nullptr);
                                             state.ResumeTiming();
                                             LoadFormFromBytes(*form, saved, "bench.dfm");
                                             state.PauseTiming();
                                             if (form->ControlCount() != kButtons)
                                                 state.SkipWithError("buttons missing");
                                             form.reset();
                                             state.ResumeTiming();
                                         }
                                         state.SetItemsProcessed(state.iterations() * kButtons);
                                         state.counters["bytes"] =
                                             static_cast<double>(saved.size());
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterZarnClasses();
    RegisterStreaming();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
