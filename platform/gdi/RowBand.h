#pragma once
// The layout of banded pixel runs, in which regions keep their pixels and a device context fills
// them: a boundary list xs = x0 x1 x2 x3 ... ([x0, x1), [x2, x3), ... in increasing x, none
// touching the next) and bands, each a set of rows holding the same stretch of that list.
#include <cstdint>

struct TRowBand {
    int Top = 0; // the rows [Top, Bottom)
    int Bottom = 0;
    std::uint32_t First = 0; // the runs xs[First, End)
    std::uint32_t End = 0;
    friend bool operator==(const TRowBand&, const TRowBand&) = default;
};
