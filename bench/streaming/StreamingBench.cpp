// Form files of buttons: saving a form of 1000 to bytes, and loading forms of 1000, 10000 and
// 100000 buttons from those bytes into a new form, in the text and the binary format. Items are
// buttons, so the rate reads as buttons a second; "per_button" is the time one button takes,
// which stays flat while loading grows linearly.
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/FormStreaming.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 40;

// Rows of 40 buttons, shapes and styles mixed, a caption of its own on every tenth. The form
// shows the first 25 rows; the others lie below its client area, as on a form that scrolls.
std::unique_ptr<TForm> MakeForm(int buttons) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    form->SetClientSize(kColumns * 80, 25 * 56);
    for (int i = 0; i < buttons; ++i) {
        auto* b = new TKvZarnButton(form.get());
        b->SetName("KvZarnButton" + std::to_string(i + 1));
        b->SetParent(form.get());
        b->SetBounds(i % kColumns * 80, i / kColumns * 56, 73, 49);
        b->SetButtonShape(i % 2 ? shDiamond : shEllipse);
        b->SetStyle(i % 3 ? stFlat : stRaised);
        if (i % 10 == 0) b->SetCaption("ABCDE");
    }
    return form;
}

const char* FormatName(TFormFormat format) {
    return format == TFormFormat::Text ? "text" : "binary";
}

std::string Name(const char* what, TFormFormat format, int buttons) {
    return std::string(what) + "/" + FormatName(format) + "/" + std::to_string(buttons);
}

void PerButton(benchmark::State& state, int buttons) {
    state.SetItemsProcessed(state.iterations() * buttons);
    state.counters["per_button"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * buttons,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RegisterSave(TFormFormat format, int buttons) {
    benchmark::RegisterBenchmark(Name("Save", format, buttons).c_str(), [=](benchmark::State&
                                                                                state) {
        const std::unique_ptr<TForm> form = MakeForm(buttons);
        std::size_t bytes = 0;
        for (auto _ : state) {
            const std::vector<std::uint8_t> saved = SaveFormToBytes(*form, format, "TForm1");
            bytes = saved.size();
            benchmark::DoNotOptimize(saved.data());
        }
        PerButton(state, buttons);
        state.counters["bytes"] = static_cast<double>(bytes);
    })->Unit(benchmark::kMillisecond);
}

void RegisterLoad(TFormFormat format, int buttons) {
    benchmark::RegisterBenchmark(Name("Load", format, buttons).c_str(),
                                 [=](benchmark::State& state) {
                                     const std::vector<std::uint8_t> saved =
                                         SaveFormToBytes(*MakeForm(buttons), format, "TForm1");
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         auto form = std::make_unique<TForm>(nullptr);
                                         state.ResumeTiming();
                                         LoadFormFromBytes(*form, saved, "bench.dfm");
                                         state.PauseTiming();
                                         if (form->ControlCount() != buttons)
                                             state.SkipWithError("buttons missing");
                                         form.reset();
                                         state.ResumeTiming();
                                     }
                                     PerButton(state, buttons);
                                     state.counters["bytes"] = static_cast<double>(saved.size());
                                 })
        ->Unit(benchmark::kMillisecond);
}

void RegisterStreaming() {
    for (TFormFormat format : {TFormFormat::Text, TFormFormat::Binary}) {
        RegisterSave(format, 1000);
        for (int buttons : {1000, 10000, 100000})
            RegisterLoad(format, buttons);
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
