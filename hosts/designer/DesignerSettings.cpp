// SPDX-License-Identifier: MIT
#include "hosts/designer/DesignerSettings.h"

#include "designer/DesignSession.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Reads and writes the designer's settings as text lines, each a keyword, a space and a value.
// DefaultPath names the file, Load fills a default object from it and Save writes the whole object
// back, so these two prefixes serve both directions.
constexpr const char* kRecent = "recent ";
constexpr const char* kGrid = "grid ";

} // namespace

std::string TDesignerSettings::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config && std::filesystem::path(config).is_absolute()) {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return (folder / "zarnbutton" / "designer.conf").string();
}

TDesignerSettings TDesignerSettings::Load(const std::string& path) {
    TDesignerSettings settings;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(kRecent)) {
            // The file lists the latest first, so the lines dropped past the limit are the oldest.
            if (settings.RecentFiles.size() < kMaxRecent)
                settings.RecentFiles.push_back(line.substr(std::string_view(kRecent).size()));
        } else if (line.starts_with(kGrid)) {
            // The whole rest of the line must be a number in range: "grid 8" gives 8, while "grid
            // 8px" stops at the p and leaves the size as it was.
            const char* first = line.data() + std::string_view(kGrid).size();
            const char* last = line.data() + line.size();
            int size = 0;
            const auto [end, ec] = std::from_chars(first, last, size);
            if (ec == std::errc() && end == last && size >= kMinGridSize && size <= kMaxGridSize)
                settings.GridSize = size;
        }
    }
    return settings;
}

bool TDesignerSettings::Save(const std::string& path) const {
    const std::filesystem::path file(path);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside the real file, so that a failed write leaves the old settings whole.
    const std::filesystem::path temporary = file.string() + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << "# The ZarnButton designer's settings\n" << kGrid << GridSize << "\n";
        for (const std::string& recent : RecentFiles)
            out << kRecent << recent << "\n";
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

void TDesignerSettings::AddRecent(const std::string& file) {
    // A name over two lines could not be read back.
    if (file.empty() || file.find('\n') != std::string::npos) return;
    // Erased first, so a file used again moves up instead of standing twice: a, b, c with c added
    // becomes c, a, b.
    std::erase(RecentFiles, file);
    RecentFiles.insert(RecentFiles.begin(), file);
    if (RecentFiles.size() > kMaxRecent) RecentFiles.resize(kMaxRecent);
}
