/*
 * Turns a request for a button's regions into named lists of row spans: it reads shape and style
 * from the request's property texts, has the regions computed at the asked size, and flattens each
 * one row by row.
 */
#include "hosts/designer/ButtonRegionSource.h"

#include "hosts/RegionListing.h"

#include <algorithm>

namespace {

std::string PropertyOf(const TRegionRequest& request, const std::string& name) {
    const auto it = std::find_if(request.Properties.begin(), request.Properties.end(),
                                 [&](const auto& p) { return p.first == name; });
    return it == request.Properties.end() ? std::string() : it->second;
}

std::vector<TRegionSpan> SpansOf(const TRegion& region) {
    std::vector<TRegionSpan> spans;
    region.ForEachRow([&spans](int y, std::span<const int> xs) {
        // The edges come in pairs: {3, 10, 20, 25} on row 5 gives the spans 3 to 10 and 20 to 25.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            spans.push_back({y, xs[i], xs[i + 1]});
    });
    return spans;
}

std::vector<TOverlayRegion> ButtonRegions(const TRegionRequest& request) {
    if (request.ClassName != "TKvZarnButton") return {};
    // A missing or unknown text counts as shEllipse, and below as stFlat.
    const TButtonShape shape =
        PropertyOf(request, "ButtonShape") == "shDiamond" ? shDiamond : shEllipse;
    const TStyle style = PropertyOf(request, "ButtonStyle") == "stRaised" ? stRaised : stFlat;
    const TButtonRegions regions =
        PaintedButtonRegions(shape, style, request.Width, request.Height);
    std::vector<TOverlayRegion> overlay;
    for (std::size_t i = 0; i < regions.Regions.size(); ++i)
        overlay.push_back({TButtonRegions::Names[i], SpansOf(regions.Regions[i])});
    return overlay;
}

} // namespace

TRegionSource ButtonRegionSource() {
    return &ButtonRegions;
}
