// SPDX-License-Identifier: MIT
// The region engine next to pixman on the same inputs. Every shared operation is registered twice,
// NAME/ours and NAME/pixman; the run ends with a table of time ratios (ours / pixman), taken from
// the medians when run with --benchmark_repetitions.
#include "bench/RatioReporter.h"
#include "platform/regions/Region.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <pixman.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The width and height of a benchmark's operands. Name gives "73x49" for {73, 49}, and that text
// is both part of the benchmark names and part of the key under which Inputs caches operands.
struct TSize {
    int W, H;
    std::string Name() const { return std::to_string(W) + "x" + std::to_string(H); }
};

constexpr TSize kSizes[] = {{73, 49}, {1000, 1000}, {8000, 8000}};

// A pixman copy of a region, freed with it.
struct TPixmanRegion {
    pixman_region32_t Region;
    // Flattens the bands into one box for each horizontal run. A band's Xs hold left and right
    // edges in pairs, so the loop steps by two and needs an even count: a band from Top 5 to
    // Bottom 6 with Xs {0, 10, 20, 30} gives the boxes (0, 5, 10, 6) and (20, 5, 30, 6).
    explicit TPixmanRegion(const TRegion& r) {
        std::vector<pixman_box32_t> boxes;
        for (std::size_t i = 0; i < r.BandCount(); ++i) {
            const TRegionBand band = r.Band(i);
            for (std::size_t k = 0; k < band.Xs.size(); k += 2)
                boxes.push_back({band.Xs[k], band.Top, band.Xs[k + 1], band.Bottom});
        }
        // pixman copies the boxes into its own storage, so the local vector may go when the
        // constructor returns.
        pixman_region32_init_rects(&Region, boxes.data(), static_cast<int>(boxes.size()));
    }
    ~TPixmanRegion() { pixman_region32_fini(&Region); }
    // A pixman region can point to heap data that fini frees, so a memberwise copy would free it
    // twice.
    TPixmanRegion(const TPixmanRegion&) = delete;
    TPixmanRegion& operator=(const TPixmanRegion&) = delete;
};

// Two operands of one kind at one size, in both engines.
struct TInputs {
    TRegion A, B;
    // Held by pointer because TPixmanRegion can be neither copied nor moved, while TInputs has to
    // be returned and moved into the cache.
    std::unique_ptr<TPixmanRegion> PA, PB;
};

// The union of count rectangles, added one at a time. Corners fall inside the size, but the far
// edges may pass it: at a width of 73, x is 0 to 72 and w is 1 to 25, so a right edge can reach
// 97.
TRegion RandomRects(std::mt19937& random, TSize s, int count) {
    TRegion r;
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(random() % s.W), y = static_cast<int>(random() % s.H);
        const int w = 1 + static_cast<int>(random() % (s.W / 3 + 1));
        const int h = 1 + static_cast<int>(random() % (s.H / 3 + 1));
        r = TRegion::Combine(r, TRegion::FromRect(x, y, x + w, y + h), TRegionOp::Or);
    }
    return r;
}

// The control's kind of operands: an elliptic ring and a shifted ellipse.
TInputs MakeInputs(const std::string& kind, TSize s) {
    TInputs in;
    if (kind == "rects") {
        // The seed depends on the size alone (73x49 gives 73 * 31 + 49 = 2312), so each run
        // compares the same shapes. B goes on with the generator A has used, which is what makes
        // the two differ.
        std::mt19937 random(static_cast<unsigned>(s.W * 31 + s.H));
        in.A = RandomRects(random, s, 24);
        in.B = RandomRects(random, s, 24);
    } else {
        // The inner ellipse lies within the outer one, so the exclusive or cuts a hole. At 73x49
        // the outer box is (0, 0, 73, 49) and the inner one (18, 12, 55, 37).
        in.A = TRegion::Combine(
            TRegion::FromEllipse(0, 0, s.W, s.H),
            TRegion::FromEllipse(s.W / 4, s.H / 4, s.W - s.W / 4, s.H - s.H / 4), TRegionOp::Xor);
        // Shifted by a fifth of the width and a seventh of the height, so that it overlaps the
        // ring only in part: at 73x49 its box is (14, 7, 87, 56).
        in.B = TRegion::FromEllipse(s.W / 5, s.H / 7, s.W + s.W / 5, s.H + s.H / 7);
    }
    // Made last, from the finished A and B, so that both engines work on the same regions.
    in.PA = std::make_unique<TPixmanRegion>(in.A);
    in.PB = std::make_unique<TPixmanRegion>(in.B);
    return in;
}

// Builds the operands at the first request and hands the same ones to every later benchmark of
// that kind and size. The reference stays valid as the cache grows, since inserting into a
// std::map doesn't move its elements.
const TInputs& Inputs(const std::string& kind, TSize s) {
    static std::map<std::string, TInputs> cache;
    const std::string key = kind + s.Name();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeInputs(kind, s)).first;
    return it->second;
}

using TPixmanOp = pixman_bool_t (*)(pixman_region32_t*, const pixman_region32_t*,
                                    const pixman_region32_t*);

// pixman has no exclusive or: (a - b) | (b - a), the way its users build one.
pixman_bool_t PixmanXor(pixman_region32_t* out, const pixman_region32_t* a,
                        const pixman_region32_t* b) {
    pixman_region32_t ab, ba;
    // The subtractions write into these, and pixman expects an initialized destination. For a =
    // [0, 10) and b = [5, 15) on one row, ab becomes [0, 5) and ba [10, 15), and their union is
    // the exclusive or.
    pixman_region32_init(&ab);
    pixman_region32_init(&ba);
    pixman_region32_subtract(&ab, a, b);
    pixman_region32_subtract(&ba, b, a);
    const pixman_bool_t ok = pixman_region32_union(out, &ab, &ba);
    pixman_region32_fini(&ab);
    pixman_region32_fini(&ba);
    return ok;
}

// Registers twelve benchmarks for an operation: two kinds, three sizes, two engines. They run only
// after this has returned, so the lambdas capture by value.
void RegisterCombine(const char* opName, TRegionOp op, TPixmanOp pixmanOp) {
    for (const char* kind : {"rects", "ellipses"})
        for (TSize s : kSizes) {
            const std::string name = std::string(opName) + "/" + kind + "/" + s.Name();
            const std::string k = kind;
            benchmark::RegisterBenchmark((name + "/ours").c_str(), [=](benchmark::State& state) {
                // Fetched before the loop, so that building the operands isn't timed.
                const TInputs& in = Inputs(k, s);
                for (auto _ : state) {
                    TRegion r = TRegion::Combine(in.A, in.B, op);
                    benchmark::DoNotOptimize(r);
                }
                // Combined once more outside the timed loop, just to report the size of the
                // result.
                state.counters["bands"] =
                    static_cast<double>(TRegion::Combine(in.A, in.B, op).BandCount());
            });
            benchmark::RegisterBenchmark((name + "/pixman").c_str(), [=](benchmark::State& state) {
                const TInputs& in = Inputs(k, s);
                for (auto _ : state) {
                    pixman_region32_t r;
                    // Init and fini belong to the timed work, as the construction and destruction
                    // of r do in the twin above.
                    pixman_region32_init(&r);
                    pixmanOp(&r, &in.PA->Region, &in.PB->Region);
                    benchmark::DoNotOptimize(r);
                    pixman_region32_fini(&r);
                }
            });
        }
}

// Points up to 10 outside the size on each side, so that misses are tested too: at a width of 73,
// x runs from -10 to 82. The fixed seed gives both engines the same points.
std::vector<std::pair<int, int>> RandomPoints(TSize s) {
    std::mt19937 random(99);
    std::vector<std::pair<int, int>> points(4096);
    for (auto& p : points)
        p = {static_cast<int>(random() % (s.W + 20)) - 10,
             static_cast<int>(random() % (s.H + 20)) - 10};
    return points;
}

void RegisterPointTests() {
    for (TSize s : kSizes) {
        const std::string name = "PtIn/ellipses/" + s.Name();
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [=](benchmark::State& state) {
            const TInputs& in = Inputs("ellipses", s);
            const auto points = RandomPoints(s);
            std::size_t i = 0;
            for (auto _ : state) {
                // The mask wraps the index without a division. It works because RandomPoints
                // returns 4096 points, a power of two; the two numbers must change together.
                const auto [x, y] = points[i++ & 4095];
                benchmark::DoNotOptimize(in.A.Contains(x, y));
            }
        });
        benchmark::RegisterBenchmark((name + "/pixman").c_str(), [=](benchmark::State& state) {
            const TInputs& in = Inputs("ellipses", s);
            const auto points = RandomPoints(s);
            std::size_t i = 0;
            for (auto _ : state) {
                const auto [x, y] = points[i++ & 4095];
                benchmark::DoNotOptimize(
                    pixman_region32_contains_point(&in.PA->Region, x, y, nullptr));
            }
        });
    }
    // Growth with the number of rows: expected O(log n).
    benchmark::RegisterBenchmark(
        "PtIn/ellipse-rows/ours",
        [](benchmark::State& state) {
            // The range set below gives diameters of 64, 512, 4096, 32768 and 262144.
            const TSize s{static_cast<int>(state.range(0)), static_cast<int>(state.range(0))};
            const TRegion r = TRegion::FromEllipse(0, 0, s.W, s.H);
            const auto points = RandomPoints(s);
            std::size_t i = 0;
            for (auto _ : state) {
                const auto [x, y] = points[i++ & 4095];
                benchmark::DoNotOptimize(r.Contains(x, y));
            }
            // The fit is made against the number of bands, not the diameter.
            state.SetComplexityN(static_cast<std::int64_t>(r.BandCount()));
        })
        ->RangeMultiplier(8)
        ->Range(64, 1 << 18)
        ->Complexity(benchmark::oLogN);
}

// Building a shape: pixman has no ellipse or polygon scan, so its column builds the same region
// from the finished boxes (pixman_region32_init_rects), a floor for any builder.
void RegisterBuilds() {
    for (TSize s : kSizes) {
        const TRegion ellipse = TRegion::FromEllipse(0, 0, s.W, s.H);
        // The midpoints of the four sides, at 73x49: (36, 0), (72, 24), (36, 48) and (0, 24).
        const std::vector<TPoint> diamond{
            {s.W / 2, 0}, {s.W - 1, s.H / 2}, {s.W / 2, s.H - 1}, {0, s.H / 2}};
        const TRegion polygon = TRegion::FromPolygon(diamond, TFillMode::Alternate);
        // The shape lives only as long as this loop, and serves to derive the boxes. The
        // benchmarks keep copies of what they need: the flag, the diamond and the boxes.
        for (const auto& [what, shape] : {std::pair{"ellipse", ellipse}, {"polygon", polygon}}) {
            const std::string name = std::string("Build/") + what + "/" + s.Name();
            const bool isEllipse = std::string(what) == "ellipse";
            benchmark::RegisterBenchmark((name + "/ours").c_str(), [=](benchmark::State& state) {
                for (auto _ : state) {
                    TRegion r = isEllipse ? TRegion::FromEllipse(0, 0, s.W, s.H)
                                          : TRegion::FromPolygon(diamond, TFillMode::Alternate);
                    benchmark::DoNotOptimize(r);
                }
            });
            // Flattened here as in TPixmanRegion, at registration, so that pixman's time covers
            // only init_rects and fini.
            std::vector<pixman_box32_t> boxes;
            for (std::size_t i = 0; i < shape.BandCount(); ++i) {
                const TRegionBand band = shape.Band(i);
                for (std::size_t k = 0; k < band.Xs.size(); k += 2)
                    boxes.push_back({band.Xs[k], band.Top, band.Xs[k + 1], band.Bottom});
            }
            benchmark::RegisterBenchmark((name + "/pixman").c_str(), [=](benchmark::State& state) {
                for (auto _ : state) {
                    pixman_region32_t r;
                    pixman_region32_init_rects(&r, boxes.data(), static_cast<int>(boxes.size()));
                    benchmark::DoNotOptimize(r);
                    pixman_region32_fini(&r);
                }
            });
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterCombine("And", TRegionOp::And, pixman_region32_intersect);
    RegisterCombine("Or", TRegionOp::Or, pixman_region32_union);
    RegisterCombine("Diff", TRegionOp::Diff, pixman_region32_subtract);
    RegisterCombine("Xor", TRegionOp::Xor, PixmanXor);
    RegisterPointTests();
    RegisterBuilds();
    // Takes the library's own flags out of argv; whatever is left counts as unrecognized and ends
    // the program before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The two labels are the suffixes given to the registered names, so a change to one needs the
    // same change in the other.
    TRatioReporter reporter("operation", "ours", "pixman", TRatioReporter::CpuTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
