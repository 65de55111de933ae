// SPDX-License-Identifier: MIT
// Form files of buttons: saving a form of 1000 to bytes, and loading forms of 1000, 10000 and
// 100000 buttons from those bytes into a new form, in the text and the binary format; saving a
// form of 1000 that was loaded (which gives back what the file said where nothing changed); and
// the same for 1000 components of a class the platform lacks, kept as placeholders. Items are
// components, so the rate reads as components a second; "per_button" is the time one takes,
// which stays flat while loading grows linearly.
//
// A load also costs what no button adds (the form's 3200 x 1400 surface, the form's own
// properties: about 1 ms, more where the surface's pages come fresh from the system), which
// alone would make buttons look dearer in small forms. So "LoadButtons/FORMAT/N" loads 100,000
// buttons in forms of N, each form followed by the same form without buttons, and counts the
// difference: the time of 100,000 buttons' own work, side by side for each N, with its ratio to N =
// 1000 in a table at the end. Run it on one core (taskset -c 2) with --benchmark_repetitions=5: the
// table takes the medians.
#include "bench/RatioReporter.h"
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/streaming/binding/FormStreaming.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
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

std::vector<std::uint8_t> ButtonForm(TFormFormat format, int buttons) {
    return SaveFormToBytes(*MakeForm(buttons), format, "TForm1");
}

// Labels as another tool writes them: the platform has no TLabel.
std::vector<std::uint8_t> PlaceholderForm(TFormFormat format, int labels) {
    std::string text = "object Form1: TForm1\n  ClientHeight = 1400\n  ClientWidth = 3200\n";
    for (int i = 0; i < labels; ++i) {
        const std::string n = std::to_string(i + 1);
        text += "  object Label" + n + ": TLabel\n    Left = " + std::to_string(i % kColumns * 80) +
                "\n    Top = " + std::to_string(i / kColumns * 56) +
                "\n    Width = 73\n    Height = 13\n    Caption = 'Label " + n +
                "'\n    Font.Style = [fsBold]\n    ParentFont = False\n  end\n";
    }
    text += "end\n";
    return WriteFormData(ReadFormData(std::vector<std::uint8_t>(text.begin(), text.end()), "gen"),
                         format);
}

using TMakeForm = std::vector<std::uint8_t> (*)(TFormFormat format, int count);

// The bytes of a form of count controls, loaded into a new form each round.
void RegisterLoad(const char* what, TFormFormat format, int count, TMakeForm make) {
    benchmark::RegisterBenchmark(Name(what, format, count).c_str(), [=](benchmark::State& state) {
        const std::vector<std::uint8_t> saved = make(format, count);
        for (auto _ : state) {
            state.PauseTiming();
            auto form = std::make_unique<TForm>(nullptr);
            state.ResumeTiming();
            LoadFormFromBytes(*form, saved, "bench.dfm");
            state.PauseTiming();
            if (form->ControlCount() != count) state.SkipWithError("controls missing");
            form.reset();
            state.ResumeTiming();
        }
        PerButton(state, count);
        state.counters["bytes"] = static_cast<double>(saved.size());
    })->Unit(benchmark::kMillisecond);
}

constexpr int kButtonsCounted = 100000;

// Heap in use, as the allocator counts it.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct TLoadCost {
    double Seconds = 0;
    double HeapBytes = 0; // what the loaded form holds
};

// What loading the bytes into a new form takes; the form's making and end are not counted.
// What the form held goes back to the system, so that every load, of any size, takes fresh
// pages as the load of a new process does.
TLoadCost TimedLoad(benchmark::State& state, const std::vector<std::uint8_t>& bytes, int controls) {
    auto form = std::make_unique<TForm>(nullptr);
    const std::size_t heap = HeapInUse();
    const auto start = std::chrono::steady_clock::now();
    LoadFormFromBytes(*form, bytes, "bench.dfm");
    // A form makes its pixels when first asked for, which placing a control does and the load
    // of a form without controls does not: asked for here, they stay out of the buttons' count.
    benchmark::DoNotOptimize(form->Surface().Pixels().data());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double held = static_cast<double>(HeapInUse()) - static_cast<double>(heap);
    if (form->ControlCount() != controls) state.SkipWithError("controls missing");
    form.reset();
    malloc_trim(0);
    return {took.count(), held};
}

// "heap_per_button" is the heap a loaded button holds: itself and what the form's file record
// keeps of it.
void RegisterLoadButtons(TFormFormat format, int buttons) {
    benchmark::RegisterBenchmark(
        Name("LoadButtons", format, buttons).c_str(),
        [=](benchmark::State& state) {
            const std::vector<std::uint8_t> saved = ButtonForm(format, buttons);
            const std::vector<std::uint8_t> empty = ButtonForm(format, 0);
            double heapPerButton = 0;
            for (auto _ : state) {
                double buttonsOwn = 0;
                for (int loaded = 0; loaded < kButtonsCounted; loaded += buttons) {
                    const TLoadCost full = TimedLoad(state, saved, buttons);
                    const TLoadCost none = TimedLoad(state, empty, 0);
                    buttonsOwn += full.Seconds - none.Seconds;
                    heapPerButton = (full.HeapBytes - none.HeapBytes) / buttons;
                }
                state.SetIterationTime(buttonsOwn);
            }
            PerButton(state, kButtonsCounted);
            state.counters["heap_per_button"] = heapPerButton;
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// A form loaded from the bytes, saved each round as it was loaded.
void RegisterSaveLoaded(const char* what, TFormFormat format, int count, TMakeForm make) {
    benchmark::RegisterBenchmark(Name(what, format, count).c_str(), [=](benchmark::State& state) {
        const std::vector<std::uint8_t> saved = make(format, count);
        TForm form(nullptr);
        LoadFormFromBytes(form, saved, "bench.dfm");
        for (auto _ : state) {
            const std::vector<std::uint8_t> again = SaveFormToBytes(form, format, "TForm1");
            if (again != saved) state.SkipWithError("not saved as it was loaded");
            benchmark::DoNotOptimize(again.data());
        }
        PerButton(state, count);
    })->Unit(benchmark::kMillisecond);
}

void RegisterStreaming() {
    for (TFormFormat format : {TFormFormat::Text, TFormFormat::Binary}) {
        RegisterSave(format, 1000);
        for (int buttons : {1000, 10000, 100000})
            RegisterLoad("Load", format, buttons, &ButtonForm);
        for (int buttons : {1000, 10000, 100000})
            RegisterLoadButtons(format, buttons);
        RegisterSaveLoaded("SaveLoaded", format, 1000, &ButtonForm);
        RegisterLoad("LoadPlaceholders", format, 1000, &PlaceholderForm);
        RegisterSaveLoaded("SavePlaceholders", format, 1000, &PlaceholderForm);
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterZarnClasses();
    RegisterStreaming();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Only the loads of buttons without the fixed cost compare across sizes.
    TRatioReporter reporter(
        "buttons' own load, forms of", std::vector<std::string>{"10000", "100000"}, "1000",
        TRatioReporter::RealTime, [](const std::string& base) {
            return base.starts_with("LoadButtons/") ? base + "/1000" : std::string();
        });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
