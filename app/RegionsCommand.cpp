// zarnbutton regions --shape ellipse|diamond --style flat|raised --width W --height H [--art]:
// the six regions that one paint of a button of that size builds, as lists of runs or as a
// character picture.
#include "app/Command.h"
#include "hosts/RegionListing.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsage =
    "regions --shape ellipse|diamond --style flat|raised --width W --height H [--art]";

int UsageError(const std::string& reason) {
    return CommandUsageError("regions", kUsage, reason);
}

int Regions(const TCommandArgs& args) {
    std::optional<TButtonShape> shape;
    std::optional<TStyle> style;
    std::optional<int> width, height;
    bool art = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--art") {
            art = true;
            continue;
        }
        if (arg != "--shape" && arg != "--style" && arg != "--width" && arg != "--height")
            return UsageError("unknown argument '" + arg + "'");
        if (i + 1 == args.size()) return UsageError(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--shape") {
            if (value != "ellipse" && value != "diamond")
                return UsageError("--shape is ellipse or diamond, not '" + value + "'");
            shape = value == "ellipse" ? shEllipse : shDiamond;
        } else if (arg == "--style") {
            if (value != "flat" && value != "raised")
                return UsageError("--style is flat or raised, not '" + value + "'");
            style = value == "flat" ? stFlat : stRaised;
        } else {
            const std::optional<int> n = ParseWholeNumber(value);
            if (!n) return UsageError(arg + " takes a whole number, not '" + value + "'");
            (arg == "--width" ? width : height) = n;
        }
    }
    if (!shape) return UsageError("no --shape");
    if (!style) return UsageError("no --style");
    if (!width) return UsageError("no --width");
    if (!height) return UsageError("no --height");

    const TButtonRegions regions = ButtonRegions(*shape, *style, *width, *height);
    const std::string text = art ? FormatRegionArt(regions) : FormatRegionListing(regions);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const TCommandRegistration registration{{"regions", kUsage, &Regions}};

} // namespace
