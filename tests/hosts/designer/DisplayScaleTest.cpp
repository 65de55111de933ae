// SPDX-License-Identifier: MIT
// The designer window's scale: asked for, else the desktop's setting, within bounds.
#include "hosts/designer/DisplayScale.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Runs a table of asked-for scales and desktop settings through DisplayScale, setting or clearing
// both variables before each call so that no row sees the environment of the row before it.
TEST(DisplayScale, ComesFromTheOptionThenTheDesktop) {
    struct TCase {
        float Asked;
        const char* Gdk; // nullptr: unset
        const char* Qt;
        float Want;
    };
    // An asked scale of 0 leaves the choice to GDK_SCALE, then QT_SCALE_FACTOR; "x" falls through
    // to the next one. Results stay within bounds: 9 gives 4, while 0.5 and -2 give 1.
    const TCase cases[] = {
        {2, "3", nullptr, 2},     {0, "2", "3", 2},         {0, nullptr, "1.5", 1.5f},
        {0, "x", "2", 2},         {0, nullptr, nullptr, 1}, {0, "0.5", nullptr, 1},
        {9, nullptr, nullptr, 4}, {0, "-2", nullptr, 1},
    };
    for (const TCase& c : cases) {
        for (const auto& [name, value] : {std::pair{"GDK_SCALE", c.Gdk}, {"QT_SCALE_FACTOR", c.Qt}})
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        EXPECT_EQ(DisplayScale(c.Asked), c.Want)
            << c.Asked << " " << (c.Gdk ? c.Gdk : "-") << " " << (c.Qt ? c.Qt : "-");
    }
    ::unsetenv("GDK_SCALE");
    ::unsetenv("QT_SCALE_FACTOR");
}

} // namespace
