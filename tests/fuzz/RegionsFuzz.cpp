// SPDX-License-Identifier: MIT
// Region handle calls in the order the input gives, each checked against a brute-force pixel
// model: a byte per pixel of a window that every shape and offset stays inside.
#include "FuzzInput.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/regions/RegionApi.h"
#include "tests/platform/regions/RegionMask.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Treats the input as a short program over four region slots and keeps, beside each handle, a
// pixel mask holding the expected result. A step decodes a call and its operands from the input,
// makes the call on the region API and compares the answer with one worked out on the masks. Steps
// share the slots and the last deleted handle, so later steps act on what earlier ones left. When
// the program ends, the slots are deleted and the live object counts must be back where they
// started.
constexpr int kSlots = 4;

using TMask = region_model::TPixelMask<-24, 96>;
using region_model::BoundsOf;
// The window runs from -24 to 71 on both axes. Coordinates are drawn from -16 to 47, which leaves
// room around a new shape for a few offsets.
constexpr int kOrigin = TMask::kOrigin;
constexpr int kSize = TMask::kSize;

// Gives the code the API should return: a shape is simple when it fills its bounding box. Three
// pixels of a 2 x 2 box make it complex, as one pixel inside the box is unset.
int TypeOf(const TMask& m) {
    const TRect box = BoundsOf(m);
    if (box.IsEmpty()) return NULLREGION;
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x)
            if (!m.At(x, y)) return COMPLEXREGION;
    return SIMPLEREGION;
}

// A CombineRgn mode on the model; RGN_COPY takes the first operand.
TMask Combine(const TMask& a, const TMask& b, int mode) {
    switch (mode) {
    case RGN_AND:
        return region_model::Combine(a, b, TRegionOp::And);
    case RGN_OR:
        return region_model::Combine(a, b, TRegionOp::Or);
    case RGN_XOR:
        return region_model::Combine(a, b, TRegionOp::Xor);
    case RGN_DIFF:
        return region_model::Combine(a, b, TRegionOp::Diff);
    // RGN_COPY lands here; Step calls this only with a mode it has already found valid.
    default:
        return a;
    }
}

// The caller must first make sure that the moved pixels stay in the window, as case 4 of Step
// does.
TMask Shifted(const TMask& a, int dx, int dy) {
    TMask m;
    for (int y = kOrigin; y < kOrigin + kSize; ++y)
        for (int x = kOrigin; x < kOrigin + kSize; ++x)
            if (a.At(x, y)) m.Set(x + dx, y + dy);
    return m;
}

TMask RectMask(int l, int t, int r, int b) {
    return region_model::RectMask<TMask>(l, t, r, b);
}

TMask PolygonMask(const std::vector<TPoint>& poly, int fillMode) {
    return region_model::PolygonMask<TMask>(poly, fillMode == ALTERNATE ? TFillMode::Alternate
                                                                        : TFillMode::Winding);
}

// The region's pixels; each must lie in the window.
TMask MaskOf(const TRegion& r) {
    const std::optional<TMask> m = region_model::MaskOfRegion<TMask>(r);
    FUZZ_CHECK(m.has_value());
    return *m;
}

void CheckCanonical(const TRegion& r) {
    FUZZ_CHECK(region_model::CanonicalFault(r).empty());
}

// The ellipse rule leaves the row shape to the scan, so the model is the rule's structure: rows
// of one run within the reduced box, symmetric left to right and top to bottom, full in the
// middle and narrowing towards both ends.
void CheckEllipse(const TMask& m, int x0, int y0, int x1, int y1) {
    const int l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1),
              b = std::max(y0, y1);
    if (l == r || t == b) {
        FUZZ_CHECK(m == TMask{});
        return;
    }
    // The box loses its last column and row: edges 0 and 10 give w = 9, columns 0 to 8. Edges 3
    // and 4 give w = 0, which the next branch expects to be empty.
    const int w = r - 1 - l, h = b - 1 - t;
    if (w < 2 || h < 2) {
        FUZZ_CHECK(m == RectMask(l, t, l + w, t + h));
        return;
    }
    const TRect box = BoundsOf(m);
    FUZZ_CHECK(box.Left >= l && box.Right <= l + w && box.Top >= t && box.Bottom <= t + h);
    int previousCut = w;
    for (int row = 0; row < h; ++row) {
        const int y = t + row;
        int cut = 0;
        // An empty row stops at cut = w, and the run expected below is then empty too. With w = 9
        // and cut = 2, exactly columns l + 2 to l + 6 must be set.
        while (cut < w && !m.At(l + cut, y))
            ++cut;
        for (int x = l; x < l + w; ++x)
            FUZZ_CHECK(m.At(x, y) == (x >= l + cut && x < l + w - cut));
        for (int x = l; x < l + w; ++x)
            FUZZ_CHECK(m.At(x, y) == m.At(x, t + h - 1 - row));
        // Only the upper half, middle row included, is tested for narrowing; the mirror check
        // above carries it to the lower half. For h = 5 these are rows 0 to 2.
        if (row <= (h - 1) / 2) {
            FUZZ_CHECK(cut <= previousCut);
            previousCut = cut;
        }
        if (row == h / 2) FUZZ_CHECK(cut == 0);
    }
}

// Handle 0 marks an empty slot, whose mask is empty as well; Replace and Forget change the two
// together.
struct TSlot {
    HRGN Handle = 0;
    TMask Mask;
};

class TProgram {
public:
    explicit TProgram(TFuzzInput& in) : FIn(in) {}

    void Run() {
        const std::size_t regions = LiveRegionCount(), brushes = LiveBrushCount(),
                          contexts = LiveDeviceContextCount();
        // Each step reads at least one byte, so a short input ends the loop by itself; the limit
        // of 64 bounds the time a long one takes.
        for (int steps = 0; !FIn.Done() && steps < 64; ++steps)
            Step();
        // Empty slots take part too: deleting handle 0 must report failure.
        for (TSlot& s : FSlots)
            FUZZ_CHECK(DeleteObject(s.Handle) == (s.Handle != 0));
        FUZZ_CHECK(LiveRegionCount() == regions);
        FUZZ_CHECK(LiveBrushCount() == brushes);
        FUZZ_CHECK(LiveDeviceContextCount() == contexts);
    }

private:
    int Coord() { return FIn.Int(-16, 47); }
    TSlot& Slot() { return FSlots[FIn.Byte() % kSlots]; }

    // Takes over h, which was created while the old region was still alive. The mask passed in
    // must not be the slot's own, because Forget empties that one before the copy.
    void Replace(TSlot& s, HRGN h, const TMask& m) {
        FUZZ_CHECK(h != 0);
        Forget(s);
        s.Handle = h;
        s.Mask = m;
        Check(s);
    }

    // Keeps the value of the deleted handle for case 9, which tries it again; only the latest one
    // is remembered.
    void Forget(TSlot& s) {
        if (s.Handle == 0) return;
        FUZZ_CHECK(DeleteObject(s.Handle));
        FStale = s.Handle;
        s.Handle = 0;
        s.Mask = TMask{};
    }

    static void Check(const TSlot& s) {
        const TRegion* r = FindRegion(s.Handle);
        FUZZ_CHECK(r != nullptr);
        CheckCanonical(*r);
        FUZZ_CHECK(MaskOf(*r) == s.Mask);
        TRect box;
        FUZZ_CHECK(GetRgnBox(s.Handle, &box) == TypeOf(s.Mask));
        FUZZ_CHECK(box == BoundsOf(s.Mask));
    }

    // One call: the first byte picks it, the next ones pick slots and operands
    // (corpus/make_seeds.py writes programs in this form).
    void Step() {
        switch (FIn.Byte() % 11) {
        case 0: {
            TSlot& s = Slot();
            const int l = Coord(), t = Coord(), r = Coord(), b = Coord();
            Replace(s, CreateRectRgn(l, t, r, b), RectMask(l, t, r, b));
            break;
        }
        case 1: {
            TSlot& s = Slot();
            const int l = Coord(), t = Coord(), r = Coord(), b = Coord();
            const HRGN h = CreateEllipticRgn(l, t, r, b);
            FUZZ_CHECK(FindRegion(h) != nullptr);
            // The mask is read from the region itself, so Check inside Replace can add only the
            // canonical form, box and type; the shape is judged by CheckEllipse.
            const TMask m = MaskOf(*FindRegion(h));
            CheckEllipse(m, l, t, r, b);
            Replace(s, h, m);
            break;
        }
        case 2: {
            TSlot& s = Slot();
            std::vector<TPoint> points(static_cast<std::size_t>(FIn.Int(1, 8)));
            for (TPoint& p : points)
                p = {Coord(), Coord()};
            const int fillMode = FIn.Int(0, 3);
            const HRGN h =
                CreatePolygonRgn(points.data(), static_cast<int>(points.size()), fillMode);
            // One or two points, or a mode that is neither ALTERNATE nor WINDING, must be refused,
            // and the slot then keeps its old region.
            if (points.size() < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) {
                FUZZ_CHECK(h == 0);
                break;
            }
            Replace(s, h, PolygonMask(points, fillMode));
            break;
        }
        case 3: {
            TSlot& dest = Slot();
            const TSlot& a = Slot();
            const TSlot& b = Slot();
            const int mode = FIn.Int(0, 6);
            const bool valid = dest.Handle && a.Handle && mode >= RGN_AND && mode <= RGN_COPY &&
                               (mode == RGN_COPY || b.Handle);
            // The three slots may coincide, so the result is computed before dest.Mask is
            // overwritten. A refused call must leave the destination as it was.
            const TMask expected = valid ? Combine(a.Mask, b.Mask, mode) : dest.Mask;
            const int type = CombineRgn(dest.Handle, a.Handle, b.Handle, mode);
            FUZZ_CHECK(type == (valid ? TypeOf(expected) : RGN_ERROR));
            dest.Mask = expected;
            if (dest.Handle) Check(dest);
            break;
        }
        case 4: {
            TSlot& s = Slot();
            const int dx = FIn.Int(-8, 7), dy = FIn.Int(-8, 7);
            if (!s.Handle) {
                FUZZ_CHECK(OffsetRgn(0, dx, dy) == RGN_ERROR);
                break;
            }
            const TRect box = BoundsOf(s.Mask);
            // Right and Bottom are exclusive, hence the - 1. With the two opposite corners inside
            // the window, the whole box is.
            if (!box.IsEmpty() && (!TMask::InWindow(box.Left + dx, box.Top + dy) ||
                                   !TMask::InWindow(box.Right - 1 + dx, box.Bottom - 1 + dy)))
                break; // the model cannot follow it out of the window
            s.Mask = Shifted(s.Mask, dx, dy);
            FUZZ_CHECK(OffsetRgn(s.Handle, dx, dy) == TypeOf(s.Mask));
            Check(s);
            break;
        }
        case 5: {
            // Out to the edge of the int range and back; refused where a coordinate would leave
            // it.
            TSlot& s = Slot();
            if (!s.Handle) break;
            const int dx = FIn.Byte() & 1 ? INT_MAX : INT_MIN;
            const TRect box = BoundsOf(s.Mask);
            // By INT_MAX, a right edge of 0 lands exactly on the limit and 1 would pass it. By
            // INT_MIN, a left edge of 0 just fits and -1 would not.
            const bool fits = box.IsEmpty() || (dx > 0 ? box.Right <= 0 : box.Left >= 0);
            const int type = OffsetRgn(s.Handle, dx, 0);
            FUZZ_CHECK(type == (fits ? TypeOf(s.Mask) : RGN_ERROR));
            if (fits && !box.IsEmpty()) {
                const int y = box.Top;
                for (int x = box.Left; x < box.Right; ++x)
                    FUZZ_CHECK(PtInRegion(s.Handle, x + dx, y) == s.Mask.At(x, y));
                if (dx > 0) {
                    FUZZ_CHECK(OffsetRgn(s.Handle, -INT_MAX, 0) == TypeOf(s.Mask));
                } else {
                    // INT_MIN has no positive counterpart in int, so the way back takes two moves:
                    // a left edge of 5 returns first to 4 and then to 5.
                    FUZZ_CHECK(OffsetRgn(s.Handle, INT_MAX, 0) == TypeOf(s.Mask));
                    FUZZ_CHECK(OffsetRgn(s.Handle, 1, 0) == TypeOf(s.Mask));
                }
            }
            Check(s);
            break;
        }
        case 6: {
            const TSlot& s = Slot();
            const int x = FIn.Int(-24, 71), y = FIn.Int(-24, 71);
            FUZZ_CHECK(PtInRegion(s.Handle, x, y) == (s.Handle && s.Mask.At(x, y)));
            break;
        }
        case 7: {
            // Every pixel of a row, the seams between runs included.
            const TSlot& s = Slot();
            if (!s.Handle) break;
            const int y = FIn.Int(-24, 71);
            for (int x = -24; x < 72; ++x)
                FUZZ_CHECK(PtInRegion(s.Handle, x, y) == s.Mask.At(x, y));
            break;
        }
        case 8: {
            Forget(Slot());
            break;
        }
        case 9: {
            const TSlot& a = Slot();
            const TSlot& b = Slot();
            FUZZ_CHECK(EqualRgn(a.Handle, b.Handle) == (a.Handle && b.Handle && a.Mask == b.Mask));
            // A deleted handle is refused by every call, unless its slot now holds a new region
            // whose handle happens to be the same value again.
            bool reused = false;
            for (const TSlot& s : FSlots)
                reused = reused || s.Handle == FStale;
            // FStale is 0 until something has been deleted, and 0 would match an empty slot rather
            // than a stale handle.
            if (FStale && !reused) {
                TRect box;
                FUZZ_CHECK(FindRegion(FStale) == nullptr);
                FUZZ_CHECK(!PtInRegion(FStale, 0, 0));
                FUZZ_CHECK(OffsetRgn(FStale, 1, 1) == RGN_ERROR);
                FUZZ_CHECK(GetRgnBox(FStale, &box) == RGN_ERROR);
                FUZZ_CHECK(CombineRgn(FStale, a.Handle, a.Handle, RGN_COPY) == RGN_ERROR);
                FUZZ_CHECK(!DeleteObject(FStale));
            }
            break;
        }
        default:
            Fill(Slot());
            break;
        }
    }

    // Fills through a device context with an origin and a clip, and compares every pixel of the
    // surface.
    void Fill(const TSlot& s) {
        TSurface surface(48, 48, 0xFF000000u);
        const TPoint origin{FIn.Int(-8, 23), FIn.Int(-8, 23)};
        const TRect clip{FIn.Int(-4, 51), FIn.Int(-4, 51), FIn.Int(-4, 51), FIn.Int(-4, 51)};
        const HDC dc = CreateDeviceContext(&surface, origin, clip);
        const HBRUSH brush = CreateSolidBrush(0x00336699);
        FUZZ_CHECK(FillRgn(dc, s.Handle, brush) == (s.Handle != 0));
        const TRect cut = IntersectRect(clip, surface.BoundsRect());
        std::size_t painted = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // Surface pixels become region pixels by subtracting the origin: with origin 5,
                // column 12 looks up mask column 7. The results lie between -23 and 55, inside the
                // mask's window.
                const bool in =
                    s.Handle && PtInRect(cut, {x, y}) && s.Mask.At(x - origin.X, y - origin.Y);
                painted += in;
                FUZZ_CHECK(surface.At(x, y) == (in ? PixelFromColorRef(0x00336699) : 0xFF000000u));
            }
        // The count also catches a pixel written twice, which the colours cannot show; it has to
        // be read before the context is deleted.
        FUZZ_CHECK(FindDeviceContext(dc)->PixelsWritten == painted);
        FUZZ_CHECK(DeleteObject(brush));
        FUZZ_CHECK(DeleteDeviceContext(dc));
    }

    TFuzzInput& FIn;
    std::array<TSlot, kSlots> FSlots;
    HRGN FStale = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput in(data, size);
    TProgram(in).Run();
    return 0;
}
