// SPDX-License-Identifier: MIT
#pragma once
// What the designer's window keeps between runs: the form files used last and the grid size,
// in designer.conf of the user's configuration folder ($XDG_CONFIG_HOME/zarnbutton, or
// ~/.config/zarnbutton when that is unset or not absolute). One setting a line, "grid 8" and
// "recent PATH", most recent first; a line that is not understood is passed over.
#include <string>
#include <vector>

struct TDesignerSettings {
    static constexpr std::size_t kMaxRecent = 8;

    std::vector<std::string> RecentFiles;
    int GridSize = 8;

    // Where the settings live; empty when neither folder can be named.
    static std::string DefaultPath();
    // The defaults when there is no such file.
    static TDesignerSettings Load(const std::string& path);
    // Makes the folder when it is missing; writes through a temporary file and a rename. False
    // when it could not be written.
    bool Save(const std::string& path) const;
    // The file to the front of the recent files, once.
    void AddRecent(const std::string& file);
};
