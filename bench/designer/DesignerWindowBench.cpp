// SPDX-License-Identifier: MIT
// The designer's window on a form of n buttons (100, 1000, 10000), drawn into SDL's offscreen
// driver with the software renderer as on a screen: a frame after a pointer move that drags one
// button, a frame after an arrow key that moves it (an undo step with it), a frame after which
// nothing changed (ImGui's own cost), and a pointer move that stretches a rubber band with its
// frame over all the buttons the view shows (1000 small ones, or all n when fewer). Each should
// cost what it changes: the ratios to n = 100 are printed at the end.
#include "bench/RatioReporter.h"
#include "bench/designer/ButtonForm.h"
#include "hosts/designer/DesignerWindow.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Button 42 is the second of the second row: at (80, 56), on screen in a window of this size.
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 760;
constexpr int kButtonX = 80 + 36;
constexpr int kButtonY = 56 + 24;

// Where the form's top-left pixel is in the window, from a window that reports its layout.
SDL_Point FormOrigin(TSdlHost& host, TDesigner& designer) {
    const TTempFolder folder("zarn-bench");
    const std::string layout = folder / "layout";
    ::setenv("ZARN_DESIGNER_LAYOUT", layout.c_str(), 1);
    {
        TDesignerWindow reporting(host, designer, {});
        reporting.DrawFrame(host);
    }
    ::unsetenv("ZARN_DESIGNER_LAYOUT");
    std::ifstream in(layout);
    std::string line;
    SDL_Point origin{-1, -1};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        if (fields >> name && name == "form") fields >> origin.x >> origin.y;
    }
    if (origin.x < 0) throw std::runtime_error("the window reported no form");
    return origin;
}

struct TWindowBench {
    std::unique_ptr<TDesigner> Designer;
    TSdlHost Host{{"bench", kWindowWidth, kWindowHeight, std::nullopt, true}};
    SDL_Point Origin;
    TDesignerWindow Window;

    explicit TWindowBench(int buttons, const TButtonLayout& layout = kSpread)
        : Designer(MakeDesigner(buttons, "", layout)), Origin(FormOrigin(Host, *Designer)),
          Window(Host, *Designer, {}) {
        Check(Designer->Select({"KvZarnButton42"}));
        Frame();
    }
    void Frame() {
        benchmark::DoNotOptimize(Window.DrawFrame(Host));
        SDL_RenderFlush(Host.Renderer());
    }
    void Send(SDL_Event event) { Window.HandleEvent(Host, event); }
    int Left() { return Designer->Selection().Bounds.at(0).Left; }
};

SDL_Event Pointer(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.clicks = 1;
    }
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

void FrameAfterDragMove(benchmark::State& state, int n) {
    TWindowBench bench(n);
    const SDL_Point at{bench.Origin.x + kButtonX, bench.Origin.y + kButtonY};
    const int left = bench.Left();
    bench.Send(Pointer(SDL_MOUSEBUTTONDOWN, at.x, at.y));
    bench.Frame();
    int dx = 8;
    for (auto _ : state) {
        bench.Send(Pointer(SDL_MOUSEMOTION, at.x + dx, at.y));
        bench.Frame();
        dx = dx == 8 ? 16 : 8;
    }
    if (bench.Left() == left) state.SkipWithError("the drag moved nothing");
    bench.Send(Pointer(SDL_MOUSEBUTTONUP, at.x + dx, at.y));
}

void FrameAfterArrowKey(benchmark::State& state, int n) {
    TWindowBench bench(n);
    bool right = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Send(Key(right ? SDLK_RIGHT : SDLK_LEFT, SDL_KEYDOWN));
        state.ResumeTiming();
        bench.Frame();
        state.PauseTiming();
        bench.Send(Key(right ? SDLK_RIGHT : SDLK_LEFT, SDL_KEYUP));
        bench.Frame();
        right = !right;
        state.ResumeTiming();
    }
}

void FrameWithNoChange(benchmark::State& state, int n) {
    TWindowBench bench(n);
    for (auto _ : state)
        bench.Frame();
}

// Pressed on the bare form left of the first button, stretched past the 1000th (which is in
// the view), then let go: the band selects every button it went over.
void BandMove(benchmark::State& state, int n) {
    TWindowBench bench(n, kPacked);
    const int covered = std::min(n, 1000);
    const SDL_Point at{bench.Origin.x + 1, bench.Origin.y + 1};
    const int right = kPacked.X(kPacked.Columns - 1) + kPacked.Width;
    const int bottom = kPacked.Y(covered - 1) + kPacked.Height;
    bench.Send(Pointer(SDL_MOUSEBUTTONDOWN, at.x, at.y));
    bench.Frame();
    int dx = right;
    for (auto _ : state) {
        bench.Send(Pointer(SDL_MOUSEMOTION, at.x + dx, at.y + bottom));
        bench.Frame();
        dx = dx == right ? right + 4 : right;
    }
    if (bench.Designer->RubberBand().IsEmpty()) state.SkipWithError("no rubber band");
    bench.Send(Pointer(SDL_MOUSEBUTTONUP, at.x + dx, at.y + bottom));
    bench.Frame();
    if (bench.Designer->Selection().Names.size() != static_cast<std::size_t>(covered))
        state.SkipWithError("the band did not go over every button the view shows");
}

void Register(const std::string& what, void (*bench)(benchmark::State&, int)) {
    for (const int n : kFormSizes)
        benchmark::RegisterBenchmark((what + "/" + std::to_string(n)).c_str(),
                                     [=](benchmark::State& state) { bench(state, n); })
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    Register("FrameAfterDragMove", FrameAfterDragMove);
    Register("FrameAfterArrowKey", FrameAfterArrowKey);
    Register("FrameWithNoChange", FrameWithNoChange);
    Register("BandMove", BandMove);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter("frame", kLargerSizes, "100", TRatioReporter::CpuTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
