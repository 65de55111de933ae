// SPDX-License-Identifier: MIT
#include "platform/regions/Region.h"

#include "platform/regions/RegionBuilder.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Encloses(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && outer.Right >= inner.Right && outer.Top <= inner.Top &&
           outer.Bottom >= inner.Bottom;
}

// The run combiners take two bands' boundary lists x0 x1 x2 x3 ... and write the result from o
// on, never more than both inputs hold together; each returns the end of what it wrote.

// Union: the run starting leftmost grows while the next one of either list touches it; once one
// list is used up, the rest of the other lies clear of everything written.
int* UniteRuns(const int* a, const int* ae, const int* b, const int* be, int* o) {
    while (a != ae && b != be) {
        int x0, x1;
        if (a[0] < b[0]) {
            x0 = a[0];
            x1 = a[1];
            a += 2;
        } else {
            x0 = b[0];
            x1 = b[1];
            b += 2;
        }
        for (;;) {
            if (a != ae && a[0] <= x1) {
                x1 = std::max(x1, a[1]);
                a += 2;
            } else if (b != be && b[0] <= x1) {
                x1 = std::max(x1, b[1]);
                b += 2;
            } else {
                break;
            }
        }
        *o++ = x0;
        *o++ = x1;
    }
    while (a != ae)
        *o++ = *a++;
    while (b != be)
        *o++ = *b++;
    return o;
}

// Intersection: pieces of canonical operands never touch, so the result is canonical as well.
int* IntersectRuns(const int* a, const int* ae, const int* b, const int* be, int* o) {
    while (a != ae && b != be) {
        const int x0 = std::max(a[0], b[0]);
        const int x1 = std::min(a[1], b[1]);
        if (x0 < x1) {
            *o++ = x0;
            *o++ = x1;
        }
        if (a[1] < b[1])
            a += 2;
        else
            b += 2;
    }
    return o;
}

// Difference: each run of a, cut by the runs of b that reach into it.
int* SubtractRuns(const int* a, const int* ae, const int* b, const int* be, int* o) {
    for (; a != ae; a += 2) {
        int x0 = a[0];
        const int x1 = a[1];
        while (b != be && b[1] <= x0)
            b += 2;
        for (; b != be && b[0] < x1; b += 2) {
            if (b[0] > x0) {
                *o++ = x0;
                *o++ = b[0];
            }
            x0 = b[1];
            if (x0 >= x1) break; // b's run may reach into the next run of a too
        }
        if (x0 < x1) {
            *o++ = x0;
            *o++ = x1;
        }
    }
    return o;
}

// Exclusive or: the result changes wherever exactly one operand does, so its boundaries are those
// of either list that the other does not share.
int* ExcludeRuns(const int* a, const int* ae, const int* b, const int* be, int* o) {
    while (a != ae && b != be) {
        if (*a < *b)
            *o++ = *a++;
        else if (*b < *a)
            *o++ = *b++;
        else
            ++a, ++b;
    }
    while (a != ae)
        *o++ = *a++;
    while (b != be)
        *o++ = *b++;
    return o;
}

template <TRegionOp Op>
int* CombineRuns(const int* a, const int* ae, const int* b, const int* be, int* o) {
    if constexpr (Op == TRegionOp::Or)
        return UniteRuns(a, ae, b, be, o);
    else if constexpr (Op == TRegionOp::And)
        return IntersectRuns(a, ae, b, be, o);
    else if constexpr (Op == TRegionOp::Diff)
        return SubtractRuns(a, ae, b, be, o);
    else
        return ExcludeRuns(a, ae, b, be, o);
}

// The band sweep: the y axis is cut wherever a band of either operand starts or ends, and each
// slice combines the runs the two operands hold there. Where only one operand has bands, they
// are copied whole or passed over, not slice by slice.
template <TRegionOp Op> void Sweep(const TRegion& a, const TRegion& b, TRegion& target) {
    constexpr bool keepA = Op != TRegionOp::And; // slices where only a has pixels
    constexpr bool keepB = Op == TRegionOp::Or || Op == TRegionOp::Xor;
    using TBandRecord = TRegionBuilder::TBandRecord;
    TRegionBuilder out(target, a.BandCount() + b.BandCount(), 2 * (a.RunCount() + b.RunCount()));
    const TBandRecord* pa = TRegionBuilder::BandsBegin(a);
    const TBandRecord* const ea = TRegionBuilder::BandsEnd(a);
    const TBandRecord* pb = TRegionBuilder::BandsBegin(b);
    const TBandRecord* const eb = TRegionBuilder::BandsEnd(b);
    const int* const xa = TRegionBuilder::XsOf(a);
    const int* const xb = TRegionBuilder::XsOf(b);
    int y = std::min(pa->Top, pb->Top);
    // The bands of one operand from row y to row stop, where the other has none: those that end
    // by stop are copied (or passed over) at once; one reaching past stop is cut there and stays.
    const auto alone = [&](const TBandRecord*& p, const TBandRecord* e, const int* xs, bool keep,
                           int stop) {
        const TBandRecord* whole = p;
        while (whole != e && whole->Bottom <= stop)
            ++whole;
        if (keep) {
            out.AppendBands(p, whole, y, xs);
            if (whole != e && whole->Top < stop) {
                const std::size_t mark = out.Mark();
                out.Append(xs + whole->First, xs + whole->End);
                out.Close(std::max(y, whole->Top), stop, mark);
            }
        }
        p = whole;
        y = stop;
    };
    while (pa != ea && pb != eb) {
        if (pa->Top > y && pb->Top > y) y = std::min(pa->Top, pb->Top);
        if (pb->Top > y) {
            alone(pa, ea, xa, keepA, pb->Top);
        } else if (pa->Top > y) {
            alone(pb, eb, xb, keepB, pa->Top);
        } else {
            const std::size_t mark = out.Mark();
            const int next = std::min(pa->Bottom, pb->Bottom);
            int* o = out.Reserve((pa->End - pa->First) + (pb->End - pb->First));
            out.Commit(
                CombineRuns<Op>(xa + pa->First, xa + pa->End, xb + pb->First, xb + pb->End, o));
            out.Close(y, next, mark);
            y = next;
            if (pa->Bottom == y) ++pa;
            if (pb->Bottom == y) ++pb;
        }
    }
    // What is left of one operand lies below all of the other.
    if (keepA) out.AppendBands(pa, ea, y, xa);
    if (keepB) out.AppendBands(pb, eb, y, xb);
    out.Finish();
}

// What a combination comes to without a sweep, where emptiness and the bounds tell.
enum class TShortcut { None, Empty, A, B };

TShortcut ShortcutOf(const TRegion& a, const TRegion& b, TRegionOp op) {
    switch (op) {
    case TRegionOp::And:
        if (a.IsEmpty() || b.IsEmpty() || !Overlap(a.Bounds(), b.Bounds())) return TShortcut::Empty;
        if (a.IsRect() && Encloses(a.Bounds(), b.Bounds())) return TShortcut::B;
        if (b.IsRect() && Encloses(b.Bounds(), a.Bounds())) return TShortcut::A;
        break;
    case TRegionOp::Or:
        if (a.IsEmpty()) return TShortcut::B;
        if (b.IsEmpty()) return TShortcut::A;
        if (a.IsRect() && Encloses(a.Bounds(), b.Bounds())) return TShortcut::A;
        if (b.IsRect() && Encloses(b.Bounds(), a.Bounds())) return TShortcut::B;
        break;
    case TRegionOp::Xor:
        if (a.IsEmpty()) return TShortcut::B;
        if (b.IsEmpty()) return TShortcut::A;
        break;
    case TRegionOp::Diff:
        if (a.IsEmpty()) return TShortcut::Empty;
        if (b.IsEmpty() || !Overlap(a.Bounds(), b.Bounds())) return TShortcut::A;
        if (b.IsRect() && Encloses(b.Bounds(), a.Bounds())) return TShortcut::Empty;
        break;
    }
    return TShortcut::None;
}

} // namespace

TRegion TRegion::FromRect(int left, int top, int right, int bottom) {
    TRegion r;
    r.AssignRect(left, top, right, bottom);
    return r;
}

TRegion TRegion::FromEllipse(int left, int top, int right, int bottom) {
    TRegion r;
    r.AssignEllipse(left, top, right, bottom);
    return r;
}

TRegion TRegion::FromPolygon(std::span<const TPoint> points, TFillMode mode) {
    TRegion r;
    r.AssignPolygon(points, mode);
    return r;
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TRegionOp op) {
    TRegion r;
    r.AssignCombination(a, b, op);
    return r;
}

void TRegion::AssignRect(int left, int top, int right, int bottom) {
    const auto [l, r] = std::minmax(left, right);
    const auto [t, b] = std::minmax(top, bottom);
    TRegionBuilder out(*this, 1, 2);
    out.AddRun(t, b, l, r);
    out.Finish();
}

void TRegion::AssignCombination(const TRegion& a, const TRegion& b, TRegionOp op) {
    // The sweep reads the operands' bands as stored.
    a.Settle();
    b.Settle();
    switch (ShortcutOf(a, b, op)) {
    case TShortcut::Empty:
        Clear();
        return;
    case TShortcut::A:
        *this = a;
        return;
    case TShortcut::B:
        *this = b;
        return;
    case TShortcut::None:
        break;
    }
    switch (op) {
    case TRegionOp::And:
        Sweep<TRegionOp::And>(a, b, *this);
        break;
    case TRegionOp::Or:
        Sweep<TRegionOp::Or>(a, b, *this);
        break;
    case TRegionOp::Xor:
        Sweep<TRegionOp::Xor>(a, b, *this);
        break;
    case TRegionOp::Diff:
        Sweep<TRegionOp::Diff>(a, b, *this);
        break;
    }
}

void TRegion::Clear() {
    // Shared buffers are let go of first: only the region's own count towards what it keeps.
    FBands.clear();
    FXs.clear();
    FRowIndex.clear();
    if (MemoryBytes() > kKeptBytes) {
        *this = TRegion();
        return;
    }
    FBounds = {};
    FShiftX = 0;
    FShiftY = 0;
    FStamp = 0;
}

void TRegion::ShareFrom(const TRegion& other) {
    if (this == &other) return;
    FBands.ShareFrom(other.FBands);
    FXs.ShareFrom(other.FXs);
    FRowIndex.clear();
    FBounds = other.FBounds;
    FShiftX = other.FShiftX;
    FShiftY = other.FShiftY;
    FStamp = other.FStamp;
}

void TRegion::Swap(TRegion& other) noexcept {
    FBands.Swap(other.FBands);
    FXs.Swap(other.FXs);
    FRowIndex.Swap(other.FRowIndex);
    std::swap(FBounds, other.FBounds);
    std::swap(FShiftX, other.FShiftX);
    std::swap(FShiftY, other.FShiftY);
    std::swap(FStamp, other.FStamp);
}

// Every stored coordinate plus its shift lies within FBounds, so the sums fit an int; the
// shift itself need not (a region moved from one end of the int range to the other).
void TRegion::TakeShift() const {
    for (TBandRecord& band : FBands) {
        band.Top = static_cast<int>(band.Top + FShiftY);
        band.Bottom = static_cast<int>(band.Bottom + FShiftY);
    }
    for (int& x : FXs)
        x = static_cast<int>(x + FShiftX);
    FShiftX = 0;
    FShiftY = 0;
    FStamp = 0;
}

std::size_t TRegion::FirstBandEndingAfter(int y) const {
    if (y < FBounds.Top) return 0;
    // In stored rows, so that a fill reading the bands as stored needs no settling.
    const long long stored = y - FShiftY;
    const TBandRecord* begin = Bands().data();
    const TBandRecord* it =
        std::partition_point(begin, begin + Bands().size(),
                             [stored](const TBandRecord& b) { return b.Bottom <= stored; });
    return static_cast<std::size_t>(it - begin);
}

std::size_t TRegion::BucketOf(int y) const {
    const std::uint64_t row = static_cast<std::uint64_t>(static_cast<long long>(y) - FBounds.Top);
    const std::uint64_t height =
        static_cast<std::uint64_t>(static_cast<long long>(FBounds.Bottom) - FBounds.Top);
    return static_cast<std::size_t>(row * Bands().size() / height); // both factors below 2^32
}

// Bucket j, the rows whose BucketOf is j, starts its search at the first band that ends after
// the bucket's first row: FRowIndex[j] = min { i : BucketOf(Bottom_i - 1) >= j }.
void TRegion::BuildRowIndex() const {
    const std::size_t n = Bands().size();
    FRowIndex.clear();
    FRowIndex.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t last = BucketOf(Bands()[i].Bottom - 1);
        while (FRowIndex.size() <= last)
            FRowIndex.push_back(static_cast<std::uint32_t>(i));
    }
    while (FRowIndex.size() <= n)
        FRowIndex.push_back(static_cast<std::uint32_t>(n));
}

bool TRegion::Contains(int x, int y) const {
    if (!PtInRect(FBounds, {x, y})) return false;
    Settle();
    if (FRowIndex.empty()) BuildRowIndex();
    // The band holding y lies between the bucket's first band and the next bucket's; shapes put
    // about one band in each bucket, and the halving keeps any layout at O(log n).
    const std::size_t bucket = BucketOf(y);
    std::size_t low = FRowIndex[bucket];
    std::size_t high = FRowIndex[bucket + 1];
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (Bands()[mid].Bottom <= y)
            low = mid + 1;
        else
            high = mid;
    }
    const TBandRecord& band = Bands()[low];
    if (band.Top > y) return false;
    // Inside when an odd number of boundaries lies at or left of x; bands hold few runs, so a
    // scan beats a search until they hold many.
    const int* begin = Xs().data() + band.First;
    const int* end = Xs().data() + band.End;
    if (end - begin > 16) return (std::upper_bound(begin, end, x) - begin) & 1;
    std::size_t count = 0;
    while (begin != end && *begin <= x) {
        ++count;
        ++begin;
    }
    return count & 1;
}

std::uint64_t TRegion::PixelCount() const {
    std::uint64_t total = 0;
    const int* xs = Xs().data();
    for (const TBandRecord& band : Bands()) {
        std::uint64_t width = 0;
        for (std::size_t k = band.First; k < band.End; k += 2)
            width += static_cast<std::uint64_t>(static_cast<long long>(xs[k + 1]) - xs[k]);
        total += width * static_cast<std::uint64_t>(static_cast<long long>(band.Bottom) - band.Top);
    }
    return total;
}
