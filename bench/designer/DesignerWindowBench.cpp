// The designer's window on a form of 1000 buttons, drawn into SDL's offscreen driver with the
// software renderer as on a screen: a frame after a pointer move that drags one button, a frame
// after an arrow key that moves it (an undo step with it), and a frame after which nothing
// changed (ImGui's own cost).
#include "bench/designer/ButtonForm.h"
#include "hosts/designer/DesignerWindow.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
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
    std::string folder = (std::filesystem::temp_directory_path() / "zarn-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
    const std::string layout = folder + "/layout";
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
    std::filesystem::remove_all(folder);
    if (origin.x < 0) throw std::runtime_error("the window reported no form");
    return origin;
}

struct TWindowBench {
    std::unique_ptr<TDesigner> Designer = MakeDesigner();
    TSdlHost Host{{"bench", kWindowWidth, kWindowHeight, std::nullopt, true}};
    SDL_Point Origin = FormOrigin(Host, *Designer);
    TDesignerWindow Window{Host, *Designer, {}};

    TWindowBench() {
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

void BM_FrameAfterDragMove(benchmark::State& state) {
    TWindowBench bench;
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

void BM_FrameAfterArrowKey(benchmark::State& state) {
    TWindowBench bench;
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

void BM_FrameWithNoChange(benchmark::State& state) {
    TWindowBench bench;
    for (auto _ : state)
        bench.Frame();
}

BENCHMARK(BM_FrameAfterDragMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAfterArrowKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithNoChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
