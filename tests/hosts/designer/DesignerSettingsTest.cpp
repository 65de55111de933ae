// SPDX-License-Identifier: MIT
// The designer window's settings file: where it lives, what it keeps, and what it passes over.
#include "hosts/designer/DesignerSettings.h"

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The tests change XDG_CONFIG_HOME and HOME for the whole process, so the fixture notes both
// beforehand and puts the noted values back afterwards.
class DesignerSettingsTest : public ::testing::Test {
protected:
    DesignerSettingsTest() {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"})
            if (const char* value = std::getenv(name)) Saved.emplace_back(name, value);
    }
    // XDG_CONFIG_HOME is cleared first, so that a run begun without it does not keep the value a
    // test set.
    ~DesignerSettingsTest() override {
        ::unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : Saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }

    TTempFolder Folder;
    std::vector<std::pair<std::string, std::string>> Saved;
};

TEST_F(DesignerSettingsTest, LivesInTheXdgConfigurationFolder) {
    struct TCase {
        const char* Config; // nullptr: unset
        std::string Want;
    };
    ::setenv("HOME", "/home/someone", 1);
    // The XDG standard has relative paths ignored, so "relative" gives the same answer as an unset
    // variable: .config under HOME.
    for (const TCase& c : {TCase{"/cfg", "/cfg/zarnbutton/designer.conf"},
                           TCase{nullptr, "/home/someone/.config/zarnbutton/designer.conf"},
                           TCase{"relative", "/home/someone/.config/zarnbutton/designer.conf"}}) {
        if (c.Config)
            ::setenv("XDG_CONFIG_HOME", c.Config, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(TDesignerSettings::DefaultPath(), c.Want) << (c.Config ? c.Config : "unset");
    }
}

TEST_F(DesignerSettingsTest, KeepsTheRecentFilesAndTheGridSizeAcrossRuns) {
    const std::string path = Folder / "new/designer.conf";
    TDesignerSettings settings;
    settings.GridSize = 12;
    for (int i = 0; i < 10; ++i)
        settings.AddRecent("/forms/form " + std::to_string(i) + ".dfm");
    // With eight kept, the ten adds leave 9 down to 2. Form 5 then moves from the middle to the
    // front, giving 5, 9, 8, 7, 6, 4, 3, 2, so index 7 still holds form 2.
    settings.AddRecent("/forms/form 5.dfm");
    ASSERT_TRUE(settings.Save(path)) << "the folder is made";
    const TDesignerSettings read = TDesignerSettings::Load(path);
    EXPECT_EQ(read.GridSize, 12);
    ASSERT_EQ(read.RecentFiles.size(), TDesignerSettings::kMaxRecent);
    EXPECT_EQ(read.RecentFiles[0], "/forms/form 5.dfm") << "used again: to the front, once";
    EXPECT_EQ(read.RecentFiles[1], "/forms/form 9.dfm");
    EXPECT_EQ(read.RecentFiles[7], "/forms/form 2.dfm");
}

TEST_F(DesignerSettingsTest, PassesOverWhatItDoesNotUnderstand) {
    const std::string path = Folder / "designer.conf";
    // The values 64 and x both leave the grid at its default of 8, and the unknown key colour does
    // not stop the reading of the recent line after it.
    std::ofstream(path) << "grid 64\ncolour blue\nrecent /a.dfm\ngrid x\n";
    const TDesignerSettings read = TDesignerSettings::Load(path);
    EXPECT_EQ(read.GridSize, 8) << "64 is past the largest grid";
    EXPECT_EQ(read.RecentFiles, std::vector<std::string>{"/a.dfm"});
    EXPECT_EQ(TDesignerSettings::Load(Folder / "none.conf").GridSize, 8);
}

} // namespace
