// SPDX-License-Identifier: MIT
// The button's paint and pointer moves on an off-screen form.
//   Paint/SHAPE/WxH/button        one Paint of the button (regions built, rim, face, labels)
//   Paint/SHAPE/WxH/three-fills   three solid fills of the face's bounding box on the same canvas,
//                                 the least any bevel fill of that face could cost
//   Paint/SHAPE/WxH/six-fills     the region fills of a paint alone, on regions built beforehand:
//                                 the bevel fills of the flat rim and of the face
//   Paint/SHAPE/WxH/geometry      the face's six regions built and released as a paint does,
//                                 without filling them: the region calls' share of a paint
//   Hover/still/WxH               a move inside the highlighted region: must write no pixel
//   Hover/change/WxH              a move into another region: face raised, region pointed, labels
//   Limit/memset/WxH              one memset over the form's surface: the machine's pixel rate
//   Limit/half-width-fills/WxH    three fills of the left half of the face box: what rows that do
//                                 not run into each other cost per pixel, shape aside
//   Limit/same-spans/SHAPE/WxH    the spans that the paint's six region fills write, the same
//                                 passes and pixels, taken beforehand and written with the
//                                 device context's own stores: the paint's fills without any
//                                 region call or bookkeeping
// Each counts the pixels it writes per iteration. The run ends with a table of Paint time ratios,
// button / same-spans, whole and per pixel, and the time per pixel of each benchmark.
#include "bench/RatioReporter.h"
#include "control/FaceGeometry.h"
#include "control/KvZarnButton.h"
#include "platform/controls/Forms.h"
#include "platform/gdi/CacheSize.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelFill.h"
#include "platform/graphics/Canvas.h"
#include "platform/regions/RegionApi.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// The flat rim's bevel fill and the face's: each region shifted up-left, down-right, in place.
constexpr int kPassShifts[3] = {-1, 1, 0};
constexpr std::uint32_t kPassPixels[3] = {0xFF808080u, 0xFFFFFFFFu, 0xFFC0C0C0u};

// One run of pixels [X0, X1) of a surface row.
struct TSpan {
    std::uint32_t* Row;
    int X0, X1;
};

// One pass of a bevel fill: its runs and pixel, and whether the device context streams it (a
// fill on a surface larger than the caches that itself writes more than they hold).
struct TPass {
    std::vector<TSpan> Spans;
    std::uint32_t Pixel;
    bool Stream;
};

// The passes of the paint's six region fills on a button filling its form: the rim's three,
// then the face's, each cut to the surface as the device context cuts it.
std::vector<TPass> PaintPasses(TBench& b, TSize s, TButtonShape shape) {
    std::vector<std::uint32_t>& pixels = b.Form->Surface().Pixels();
    const std::size_t cache = LargestCacheBytes();
    const TOwnedRegion rim(FlatRimRegion(s.W, s.H, shape));
    std::vector<TPass> passes;
    for (HRGN region : {HRGN(rim), b.Button->FaceRegion()})
        for (int pass = 0; pass < 3; ++pass) {
            const int d = kPassShifts[pass];
            TPass& p = passes.emplace_back(TPass{{}, kPassPixels[pass], false});
            TRect box{s.W, s.H, 0, 0};
            FindRegion(region)->ForEachRow([&](int y, std::span<const int> xs) {
                if (y + d < 0 || y + d >= s.H) return;
                std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y + d) * s.W;
                for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                    const int x0 = std::max(xs[i] + d, 0), x1 = std::min(xs[i + 1] + d, s.W);
                    if (x0 >= x1) continue;
                    p.Spans.push_back({row, x0, x1});
                    box = {std::min(box.Left, x0), std::min(box.Top, y + d),
                           std::max(box.Right, x1), std::max(box.Bottom, y + d + 1)};
                }
            });
            p.Stream = pixels.size() * sizeof(std::uint32_t) > cache && !box.IsEmpty() &&
                       std::size_t(box.Width()) * box.Height() * sizeof(std::uint32_t) > cache;
        }
    return passes;
}

// The passes' runs with the stores a device context makes, compiled for the build's own target:
// plain stores, without the device context's processor-specific copies of its fill loops.
void FillPasses(const std::vector<TPass>& passes) {
    for (const TPass& pass : passes) {
        if (pass.Stream) {
            for (const TSpan& span : pass.Spans)
                StreamPixels(span.Row + span.X0, span.X1 - span.X0, pass.Pixel);
            EndStreaming();
            continue;
        }
        const TPixels8 pixels = TPixels8{} + pass.Pixel;
        for (const TSpan& span : pass.Spans)
            FillPixels(span.Row + span.X0, span.X1 - span.X0, pixels);
    }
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
            benchmark::RegisterBenchmark((name + "/geometry").c_str(), [=](benchmark::State&
                                                                               state) {
                TBench b(s, shape);
                for (auto _ : state) {
                    const TFaceGeometry face = FaceGeometry(s.W, s.H, shape, stFlat);
                    benchmark::DoNotOptimize(HRGN(face.Face));
                }
            })->Unit(benchmark::kMicrosecond);
        }
}

void RegisterLimit() {
    for (TButtonShape shape : {shEllipse, shDiamond})
        for (TSize s : kSizes)
            benchmark::RegisterBenchmark(
                (std::string("Limit/same-spans/") + ShapeName(shape) + "/" + s.Name()).c_str(),
                [=](benchmark::State& state) {
                    TBench b(s, shape);
                    const std::vector<TPass> passes = PaintPasses(b, s, shape);
                    std::size_t perFill = 0;
                    for (const TPass& pass : passes)
                        for (const TSpan& span : pass.Spans)
                            perFill += span.X1 - span.X0;
                    for (auto _ : state) {
                        FillPasses(passes);
                        benchmark::ClobberMemory();
                    }
                    const std::size_t pixels = state.iterations() * perFill;
                    CountPixels(state, pixels);
                })
                ->Unit(benchmark::kMicrosecond);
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
    // Paint/SHAPE/WxH/button beside Limit/same-spans/SHAPE/WxH.
    TRatioReporter reporter("paint", "button", "same-spans", TRatioReporter::RealTime,
                            [](const std::string& base) {
                                return "Limit/same-spans/" + base.substr(base.find('/') + 1);
                            });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
