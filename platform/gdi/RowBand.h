// SPDX-License-Identifier: MIT
#pragma once
// The layout of banded pixel runs, in which regions keep their pixels and a device context fills
// them: a boundary list xs = x0 x1 x2 x3 ... ([x0, x1), [x2, x3), ... in increasing x, none
// touching the next) and bands, each a set of rows holding the same stretch of that list.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Plain data without initialisers, so that arrays of it cost nothing until filled.
struct TRowBand {
    int Top; // the rows [Top, Bottom)
    int Bottom;
    std::uint32_t First; // the runs xs[First, End)
    std::uint32_t End;
    friend bool operator==(const TRowBand&, const TRowBand&) = default;
};

// One run [X0, X1) of row Y: a region's rows listed run by run, for fills that write the same
// runs again and again (FillPlan.h).
struct TRowRun {
    int Y;  // the row
    int X0; // the first pixel
    int X1; // past the last
};

// Appends the bands' runs to runs, row by row, and returns how many pixels they hold.
inline std::size_t AppendRowRuns(std::span<const TRowBand> bands, const int* xs,
                                 std::vector<TRowRun>& runs) {
    std::size_t pixels = 0;
    for (const TRowBand& band : bands)
        for (int y = band.Top; y < band.Bottom; ++y)
            for (std::uint32_t k = band.First; k < band.End; k += 2) {
                runs.push_back({y, xs[k], xs[k + 1]});
                pixels += static_cast<std::size_t>(xs[k + 1] - xs[k]);
            }
    return pixels;
}
