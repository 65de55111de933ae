// SPDX-License-Identifier: MIT
#pragma once
// The layout of banded pixel runs, in which regions keep their pixels and a device context fills
// them: a boundary list xs = x0 x1 x2 x3 ... ([x0, x1), [x2, x3), ... in increasing x, none
// touching the next) and bands, each a set of rows holding the same stretch of that list.
#include <cstdint>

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
