// The button's paint and pointer moves on an off-screen form.
//   Paint/SHAPE/WxH/button        one Paint of the button (regions built, rim, face, labels)
//   Paint/SHAPE/WxH/three-fills   three solid fills of the face's bounding box on the same canvas,
//                                 the least any bevel fill of that face could cost
//   Paint/SHAPE/WxH/six-fills     the region fills of a paint alone, on regions built beforehand:
//                                 the bevel fills of the flat rim and of the face
//   Hover/still/WxH               a move inside the highlighted region: must write no pixel
//   Hover/change/WxH              a move into another region: face raised, region pointed, labels
//   Limit/memset/WxH              one memset over the form's surface: the machine's pixel rate
//   Limit/half-width-fills/WxH    three fills of the left half of the face box: what rows that do
//                                 not run into each other cost per pixel, shape aside
// Each counts the pixels it writes per iteration. The run ends with a table of Paint time ratios,
// button / three-fills, whole and per pixel, and the time per pixel of each benchmark.
#include "bench/RatioReporter.h"
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/graphics/Canvas.h"
#include "platform/regions/RegionApi.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct TSize {
    int W, H;
    std::string Name() const { return std::to_string(W) + "x" + std::to_string(H); }
};

constexpr TSize kSizes[] = {{73, 49}, {1024, 768}, {4096, 4096}};

// Paint is protected: the benchmark calls it the way the form does, without the erase.
class TBenchButton : public TKvZarnButton {
public:
    using TKvZarnButton::Paint;
    using TKvZarnButton::TKvZarnButton;
};

// A painted button filling a form of its own size.
struct TBench {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TBenchButton* Button = new TBenchButton(Form.get());

    TBench(TSize s, TButtonShape shape) {
        Form->SetClientSize(s.W, s.H);
        Button->SetParent(Form.get());
        Button->SetBounds(0, 0, s.W, s.H);
        Button->SetButtonShape(shape);
        Form->ProcessPaint();
    }

    std::size_t PixelsWritten() const {
        return FindDeviceContext(Button->Canvas()->Handle())->PixelsWritten;
    }
};

void CountPixels(benchmark::State& state, std::size_t pixels) {
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

// Three solid fills of a box on the button's canvas, straight through its device context.
void FillBoxThrice(benchmark::State& state, const TBench& b, const TRect& box) {
    TDeviceContext* dc = FindDeviceContext(b.Button->Canvas()->Handle());
    const std::size_t before = b.PixelsWritten();
    for (auto _ : state)
        for (std::uint32_t pixel : {0xFFFFFFFFu, 0xFF808080u, 0xFFC0C0C0u})
            dc->FillRect(box, pixel);
    benchmark::DoNotOptimize(b.Form->Surface().Pixels().data());
    CountPixels(state, b.PixelsWritten() - before);
}

const char* ShapeName(TButtonShape shape) {
    return shape == shEllipse ? "ellipse" : "diamond";
}

void RegisterPaint() {
    for (TButtonShape shape : {shEllipse, shDiamond})
        for (TSize s : kSizes) {
            const std::string name = std::string("Paint/") + ShapeName(shape) + "/" + s.Name();
            benchmark::RegisterBenchmark((name + "/button").c_str(), [=](benchmark::State& state) {
                TBench b(s, shape);
                const std::size_t before = b.PixelsWritten();
                for (auto _ : state)
                    b.Button->Paint();
                CountPixels(state, b.PixelsWritten() - before);
            })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((name + "/three-fills").c_str(),
                                         [=](benchmark::State& state) {
                                             TBench b(s, shape);
                                             TRect box;
                                             GetRgnBox(b.Button->FaceRegion(), &box);
                                             FillBoxThrice(state, b, box);
                                         })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((name + "/six-fills").c_str(), [=](benchmark::State&
                                                                                state) {
                TBench b(s, shape);
                const int cx = (s.W - 1) / 2, cy = (s.H - 1) / 2;
                const TPoint rhombus[4] = {{cx, 1}, {s.W - 2, cy}, {cx, s.H - 2}, {1, cy}};
                const TOwnedRegion rim(shape == shEllipse
                                           ? CreateEllipticRgn(1, 1, s.W - 1, s.H - 1)
                                           : CreatePolygonRgn(rhombus, 4, ALTERNATE));
                const HDC dc = b.Button->Canvas()->Handle();
                const HBRUSH brushes[3] = {CreateSolidBrush(0x808080), CreateSolidBrush(0xFFFFFF),
                                           CreateSolidBrush(0xC0C0C0)};
                const int moves[3] = {-1, 2, -1};
                const std::size_t before = b.PixelsWritten();
                for (auto _ : state)
                    for (HRGN region : {HRGN(rim), b.Button->FaceRegion()})
                        for (int pass = 0; pass < 3; ++pass) {
                            OffsetRgn(region, moves[pass], moves[pass]);
                            FillRgn(dc, region, brushes[pass]);
                        }
                CountPixels(state, b.PixelsWritten() - before);
                for (HBRUSH brush : brushes)
                    DeleteObject(brush);
            })->Unit(benchmark::kMicrosecond);
        }
}

void RegisterLimit() {
    for (TSize s : kSizes)
        benchmark::RegisterBenchmark(("Limit/half-width-fills/" + s.Name()).c_str(),
                                     [=](benchmark::State& state) {
                                         TBench b(s, shEllipse);
                                         TRect box;
                                         GetRgnBox(b.Button->FaceRegion(), &box);
                                         box.Right = box.Left + box.Width() / 2;
                                         FillBoxThrice(state, b, box);
                                     })
            ->Unit(benchmark::kMicrosecond);
    for (TSize s : kSizes)
        benchmark::RegisterBenchmark(("Limit/memset/" + s.Name()).c_str(), [=](benchmark::State&
                                                                                   state) {
            TBench b(s, shEllipse);
            std::vector<std::uint32_t>& pixels = b.Form->Surface().Pixels();
            int value = 0;
            for (auto _ : state) {
                std::memset(pixels.data(), ++value & 0xFF, pixels.size() * sizeof(pixels[0]));
                benchmark::ClobberMemory();
            }
            CountPixels(state, state.iterations() * pixels.size());
        })->Unit(benchmark::kMicrosecond);
}

// Points in the top and the left region of the default face at any size.
TPoint TopPoint(TSize s) {
    return {s.W / 2, s.H / 8 + 2};
}
TPoint LeftPoint(TSize s) {
    return {s.W / 8 + 2, s.H / 2};
}

void RegisterHover() {
    for (TSize s : kSizes) {
        benchmark::RegisterBenchmark(("Hover/still/" + s.Name()).c_str(),
                                     [=](benchmark::State& state) {
                                         TBench b(s, shEllipse);
                                         const TPoint p = TopPoint(s);
                                         b.Form->MouseMove({}, p.X, p.Y);
                                         if (b.Button->Position() != PosU)
                                             state.SkipWithError("not in the top region");
                                         const std::size_t before = b.PixelsWritten();
                                         int i = 0;
                                         for (auto _ : state)
                                             b.Form->MouseMove({}, p.X + (++i & 1), p.Y);
                                         const std::size_t written = b.PixelsWritten() - before;
                                         state.counters["pixels"] = static_cast<double>(written);
                                         if (written != 0)
                                             state.SkipWithError("a move inside the region drew");
                                     });
        benchmark::RegisterBenchmark(
            ("Hover/change/" + s.Name()).c_str(), [=](benchmark::State& state) {
                TBench b(s, shEllipse);
                const TPoint points[] = {TopPoint(s), LeftPoint(s)};
                const std::size_t before = b.PixelsWritten();
                int i = 0;
                for (auto _ : state) {
                    const TPoint p = points[++i & 1];
                    b.Form->MouseMove({}, p.X, p.Y);
                }
                if (b.Button->Position() != PosU && b.Button->Position() != PosL)
                    state.SkipWithError("the points missed the regions");
                CountPixels(state, b.PixelsWritten() - before);
            });
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterPaint();
    RegisterHover();
    RegisterLimit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter("paint", "button", "three-fills", TRatioReporter::RealTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
