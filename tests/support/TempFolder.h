// SPDX-License-Identifier: MIT
#pragma once
// A folder of one test's own: made fresh by mkdtemp under the temporary folder (TMPDIR), so that
// no two tests and no two test runs ever share it, and removed with all it holds at the end.
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class TTempFolder {
public:
    explicit TTempFolder(const std::string& prefix = "zarn-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        FPath = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // The path of an entry of the folder.
    std::string operator/(const std::string& name) const { return (FPath / name).string(); }
    // Writes the file of that name in the folder; returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(FPath / name, std::ios::binary) << text;
        return *this / name;
    }
    // How many entries the folder holds.
    std::size_t Count() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(FPath))
            ++n;
        return n;
    }

private:
    std::filesystem::path FPath;
};
