// SPDX-License-Identifier: MIT
#include "hosts/RegionListing.h"

#include "platform/gdi/Surface.h"

#include <stdexcept>

// Computes the regions of a button of a given size and writes them as text, either as rows of run
// ends or as a character picture. ButtonRegions checks the size and fills the structure; the
// formatters only read it. Regions are known by their index throughout, so the names, the letters
// and the region array have to keep the same order.
TButtonRegions ButtonRegions(TButtonShape shape, TStyle style, int width, int height) {
    if (width < 1 || height < 1 || !SurfaceSizeFits(width, height))
        throw std::invalid_argument("size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is out of range (1 to " +
                                    std::to_string(MaxSurfaceSide) + " a side, at most " +
                                    std::to_string(MaxSurfacePixels) + " pixels)");
    TButtonRegions result;
    result.Width = width;
    result.Height = height;
    // The result has to come in the order of kListedRegionNames, as the listing pairs the two by
    // index.
    result.Regions = ListedRegions(FaceGeometry(width, height, shape, style));
    return result;
}

std::string FormatRegionRows(const TRegion& region) {
    std::string text;
    // A row 4 with runs [2, 5) and [8, 9) becomes "4 2 5 8 9".
    region.ForEachRow([&text](int y, std::span<const int> xs) {
        text += std::to_string(y);
        for (const int x : xs) {
            text += ' ';
            text += std::to_string(x);
        }
        text += '\n';
    });
    return text;
}

std::string FormatRegionListing(const TButtonRegions& regions) {
    std::string text;
    // A region without rows still gets its heading and its "end", so the listing has the same six
    // blocks for each button.
    for (std::size_t i = 0; i < regions.Regions.size(); ++i) {
        text += "R ";
        text += TButtonRegions::Names[i];
        text += '\n';
        text += FormatRegionRows(regions.Regions[i]);
        text += "end\n";
    }
    return text;
}

std::string FormatRegionArt(const TButtonRegions& regions) {
    // Listing indices of top, bottom, left, right, centre, with their letters.
    static constexpr std::array<std::size_t, 5> kHitOrder{1, 2, 3, 4, 5};
    // Paired with kHitOrder by position. Index 0, the face, is left out: a pixel that only the
    // face holds prints as '.'.
    static constexpr std::array<char, 5> kLetters{'T', 'B', 'L', 'R', 'C'};
    std::string text;
    // One extra character a row for the line end: 3 x 2 pixels need 8.
    text.reserve(static_cast<std::size_t>(regions.Width + 1) * regions.Height);
    for (int y = 0; y < regions.Height; ++y) {
        for (int x = 0; x < regions.Width; ++x) {
            char c = '.';
            for (std::size_t k = 0; k < kHitOrder.size(); ++k) {
                // The first hit ends the search, so a pixel in both top and centre prints 'T'.
                if (regions.Regions[kHitOrder[k]].Contains(x, y)) {
                    c = kLetters[k];
                    break;
                }
            }
            text += c;
        }
        text += '\n';
    }
    return text;
}
