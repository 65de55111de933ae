// Form files of 1000 buttons: saving a form to bytes and loading those bytes into a new form, in
// the text and the binary format, and saving a form that was loaded (which gives back what the
// file said where nothing changed). The same for 1000 components of a class the platform lacks,
// kept as placeholders. Items are components, so the rate reads as components a second.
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

// 1000 labels, as another tool writes them: the platform has no TLabel.
std::vector<std::uint8_t> PlaceholderForm(TFormFormat format) {
    std::string text = "object Form1: TForm1\n  ClientHeight = 1400\n  ClientWidth = 3200\n";
    for (int i = 0; i < kButtons; ++i) {
        const std::string n = std::to_string(i + 1);
        text += "  object Label" + n + ": TLabel\n    Left = " + std::to_string(i % 40 * 80) +
                "\n    Top = " + std::to_string(i / 40 * 56) +
                "\n    Width = 73\n    Height = 13\n    Caption = 'Label " + n +
                "'\n    Font.Style = [fsBold]\n    ParentFont = False\n  end\n";
    }
    text += "end\n";
    return WriteFormData(ReadFormData(std::vector<std::uint8_t>(text.begin(), text.end()), "gen"),
                         format);
}

// The bytes of one of the forms, loaded into a new form each round.
void LoadBench(benchmark::State& state, const std::vector<std::uint8_t>& saved) {
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm>(nullptr);
        state.ResumeTiming();
        LoadFormFromBytes(*form, saved, "bench.dfm");
        state.PauseTiming();
        if (form->ControlCount() != kButtons) state.SkipWithError("components missing");
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kButtons);
    state.counters["bytes"] = static_cast<double>(saved.size());
}

// A form loaded from the bytes, saved each round.
void SaveLoadedBench(benchmark::State& state, const std::vector<std::uint8_t>& saved,
                     TFormFormat format) {
    TForm form(nullptr);
    LoadFormFromBytes(form, saved, "bench.dfm");
    for (auto _ : state) {
        const std::vector<std::uint8_t> again = SaveFormToBytes(form, format, "TForm1");
        if (again.size() != saved.size()) state.SkipWithError("not saved as loaded");
        benchmark::DoNotOptimize(again.data());
    }
    state.SetItemsProcessed(state.iterations() * kButtons);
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
        const std::string suffix = std::string("/") + FormatName(format) + "/1000";
        const std::vector<std::uint8_t> buttons = SaveFormToBytes(*MakeForm(), format, "TForm1");
        const std::vector<std::uint8_t> placeholders = PlaceholderForm(format);
        benchmark::RegisterBenchmark(("Load" + suffix).c_str(), LoadBench, buttons)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveLoaded" + suffix).c_str(), SaveLoadedBench, buttons,
                                     format)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadPlaceholders" + suffix).c_str(), LoadBench, placeholders)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SavePlaceholders" + suffix).c_str(), SaveLoadedBench,
                                     placeholders, format)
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
