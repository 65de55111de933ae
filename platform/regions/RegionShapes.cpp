// SPDX-License-Identifier: MIT
// Scan conversion of ellipses and polygons into regions; the pixel rules are in Region.h.
#include "platform/regions/Region.h"
#include "platform/regions/RegionBuilder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

long long ClampShape(int v) {
    return std::clamp(v, -kShapeCoordinateLimit, kShapeCoordinateLimit);
}

} // namespace

void TRegion::AssignEllipse(int left, int top, int right, int bottom) {
    const long long x0 = ClampShape(left), x1 = ClampShape(right);
    const long long y0 = ClampShape(top), y1 = ClampShape(bottom);
    const long long l = std::min(x0, x1), r = std::max(x0, x1);
    const long long t = std::min(y0, y1), b = std::max(y0, y1);
    if (l == r || t == b) {
        Clear();
        return;
    }
    const long long w = r - 1 - l;
    const long long h = b - 1 - t;
    if (w < 2 || h < 2) {
        AssignRect(int(l), int(t), int(l + w), int(t + h));
        return;
    }

    // inset[k]: pixels cut from each end of row h/2 + k; the mirrored row h-1-(h/2+k) has the same.
    // A control-sized ellipse keeps them on the stack.
    const long long half = h / 2;
    const auto insetCount = static_cast<std::size_t>(h - half);
    std::array<int, 1024> localInset;
    std::vector<int> heapInset;
    int* inset = localInset.data();
    if (insetCount > localInset.size()) {
        heapInset.resize(insetCount);
        inset = heapInset.data();
    }
    std::fill(inset, inset + insetCount, 0);

    // Error-driven midpoint scan of the ellipse with axes a and b (Zingl), from the middle row
    // down: x counts the pixels cut at each end, y the row. Terms stay below 2^62 within the
    // clamped coordinate range.
    const long long a = w - 1;
    const long long bb = h - 1;
    const long long odd = bb & 1;
    long long dx = 4 * (1 - a) * bb * bb;
    long long dy = 4 * (odd + 1) * a * a;
    long long err = dx + dy + odd * a * a;
    long long x = 0;
    long long y = half;
    while (x <= w / 2 && y < h) {
        const long long e2 = 2 * err;
        if (e2 >= dx) {
            ++x;
            dx += 8 * bb * bb;
            err += dx;
        }
        if (e2 <= dy) {
            ++y;
            dy += 8 * a * a;
            err += dy;
            if (y < h) inset[y - half] = int(x);
        }
    }
    // Tall, thin boxes end the scan before the last row: the rest repeat the last row reached.
    for (long long row = y + 1; row < h; ++row)
        inset[row - half] = inset[y - half];

    // Rows with the same cut make one band; the cut falls from the top row to the middle one and
    // rises again below it.
    const auto cutOf = [&](long long row) { return inset[std::max(row, h - 1 - row) - half]; };
    TRegionBuilder out(*this, static_cast<std::size_t>(std::min(h, 2 * w + 2)),
                       static_cast<std::size_t>(2 * std::min(h, 2 * w + 2)));
    for (long long row = 0; row < h;) {
        const int cut = cutOf(row);
        long long end = row + 1;
        while (end < h && cutOf(end) == cut)
            ++end;
        out.AddRun(int(t + row), int(t + end), int(l + cut), int(l + w - cut));
        row = end;
    }
    out.Finish();
}

namespace {

// A non-horizontal polygon edge, top end first, stepping its crossing down one row at a time.
// At row y the exact crossing is v / Dy with v = X * Dy - Rem, 0 <= Rem < Dy, so X is its ceiling.
struct TEdge {
    long long Top;
    long long Bottom;
    long long X;
    long long Rem;
    long long StepX;
    long long StepRem;
    long long Dy;
    int Dir; // +1 for an edge running down, -1 up; winding fill sums these

    void Step() {
        X += StepX;
        Rem -= StepRem;
        if (Rem < 0) {
            ++X;
            Rem += Dy;
        }
    }
};

TEdge MakeEdge(long long x0, long long y0, long long x1, long long y1) {
    int dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const long long dy = y1 - y0;
    const long long dx = x1 - x0;
    long long stepX = dx / dy;
    if (dx % dy < 0) --stepX; // floor, so that StepRem is never negative
    return {y0, y1, x0, 0, stepX, dx - stepX * dy, dy, dir};
}

} // namespace

void TRegion::AssignPolygon(std::span<const TPoint> points, TFillMode mode) {
    // The control's polygons have three or four vertices: keep their edges off the heap.
    constexpr std::size_t kLocal = 16;
    std::array<TEdge, kLocal> localEdges;
    std::array<TEdge*, kLocal> localActive;
    std::vector<TEdge> heapEdges;
    std::vector<TEdge*> heapActive;
    TEdge* edges = localEdges.data();
    TEdge** active = localActive.data();
    if (points.size() > kLocal) {
        heapEdges.resize(points.size());
        heapActive.resize(points.size());
        edges = heapEdges.data();
        active = heapActive.data();
    }

    std::size_t count = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[(i + 1) % points.size()];
        if (ClampShape(p.Y) == ClampShape(q.Y)) continue; // horizontal edges cross no row
        edges[count++] =
            MakeEdge(ClampShape(p.X), ClampShape(p.Y), ClampShape(q.X), ClampShape(q.Y));
    }
    if (count < 2) {
        Clear();
        return;
    }
    std::sort(edges, edges + count, [](const TEdge& e, const TEdge& f) { return e.Top < f.Top; });
    long long bottom = edges[0].Bottom;
    for (std::size_t i = 1; i < count; ++i)
        bottom = std::max(bottom, edges[i].Bottom);

    // Reserve for a small shape only: a tall one may still collapse into a few bands.
    const long long rows = bottom - edges[0].Top;
    const auto reserved = static_cast<std::size_t>(std::min(rows, 1024LL));
    TRegionBuilder out(*this, reserved, 2 * reserved + 2 * count);
    std::size_t live = 0;            // active[0, live): the edges crossing row y, in x order
    std::size_t pending = 0;         // edges[pending, count): those starting further down
    long long change = edges[0].Top; // next row where an edge starts or ends
    for (long long y = edges[0].Top; y < bottom;) {
        if (y == change) {
            live = static_cast<std::size_t>(
                std::remove_if(active, active + live,
                               [y](const TEdge* e) { return e->Bottom <= y; }) -
                active);
            for (; pending < count && edges[pending].Top == y; ++pending)
                active[live++] = &edges[pending];
            change = pending < count ? edges[pending].Top : bottom;
            for (std::size_t i = 0; i < live; ++i)
                change = std::min(change, active[i]->Bottom);
        }
        if (live == 2) {
            // Two crossings, one run, in either fill mode: the rows of every convex polygon.
            TEdge& e = *active[0];
            TEdge& f = *active[1];
            for (; y < change; ++y) {
                out.AddRun(int(y), int(y + 1), int(std::min(e.X, f.X)), int(std::max(e.X, f.X)));
                e.Step();
                f.Step();
            }
            continue;
        }
        // Crossings move little from row to row, so insertion sort is near linear.
        for (std::size_t i = 1; i < live; ++i)
            for (std::size_t k = i; k > 0 && active[k - 1]->X > active[k]->X; --k)
                std::swap(active[k - 1], active[k]);

        const std::size_t mark = out.Mark();
        if (mode == TFillMode::Alternate) {
            for (std::size_t i = 0; i + 1 < live; i += 2)
                out.AppendRun(mark, int(active[i]->X), int(active[i + 1]->X));
        } else {
            int winding = 0;
            long long start = 0;
            for (std::size_t i = 0; i < live; ++i) {
                const int before = winding;
                winding += active[i]->Dir;
                if (before == 0 && winding != 0) start = active[i]->X;
                if (before != 0 && winding == 0) out.AppendRun(mark, int(start), int(active[i]->X));
            }
        }
        out.Close(int(y), int(y + 1), mark);
        for (std::size_t i = 0; i < live; ++i)
            active[i]->Step();
        ++y;
    }
    out.Finish();
}
