// SPDX-License-Identifier: MIT
// zarnbutton regions --shape ellipse|diamond --style flat|raised --width W --height H [--art]:
// the six regions that one paint of a button of that size builds, as lists of runs or as a
// character picture.
#include "app/Command.h"
#include "app/CommandLine.h"
#include "hosts/RegionListing.h"

#include <cstdio>
#include <optional>

namespace {

// Reads the options into optionals, builds the regions for that button and writes them out as one
// text. An empty optional means the option was not given, so the four required ones can come in
// any order and are checked after the loop; a repeated option keeps its last value. Bad input ends
// with status 2 through UsageError, before anything is drawn up.
constexpr const char* kUsage =
    "regions --shape ellipse|diamond --style flat|raised --width W --height H [--art]";

constexpr const char* kSummary = "Lists the six regions that one paint of a button builds.";

int Regions(const TCommandArgs& args);
const TCommandInfo kRegions{"regions", kUsage, kSummary, &Regions};

int Regions(const TCommandArgs& args) {
    std::string shapeName, styleName;
    int width = 0, height = 0;
    bool art = false;
    TCommandLine line(kRegions);
    line.ChoiceOption("--shape", shapeName, {"ellipse", "diamond"}, true, "The button's shape.");
    line.ChoiceOption("--style", styleName, {"flat", "raised"}, true, "The button's style.");
    line.NumberOption("--width", "W", width, std::nullopt, true, "The button's width in pixels.");
    line.NumberOption("--height", "H", height, std::nullopt, true,
                      "The button's height in pixels.");
    line.Flag("--art", art,
              "Draws a character per pixel (T B L R C for the regions, . for none) instead of "
              "listing the runs of each region row by row.");
    if (const std::optional<int> status = line.Parse(args)) return *status;
    const TButtonShape shape = shapeName == "ellipse" ? shEllipse : shDiamond;
    const TStyle style = styleName == "flat" ? stFlat : stRaised;

    const TButtonRegions regions = ButtonRegions(shape, style, width, height);
    const std::string text = art ? FormatRegionArt(regions) : FormatRegionListing(regions);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
const TCommandRegistration registration{kRegions};

} // namespace
