#pragma once
// The built modules and their sources, for the package tests.
#include "platform/packages/ModuleFile.h"

#include <filesystem>
#include <string>
#include <unistd.h>

struct TBuild {
    const char* Name; // "50", "30": the generation
    const char* Package;
    const char* Runtime;
    bool Newer;
    const char* Description;
    int Units;
};

inline const TBuild kNewer = {
    "Newer", "ZarnButton.bpl", "vcl50.bpl", true, "Zarn Button - Integrated 5-directional button",
    28};
inline const TBuild kOlder = {
    "Older", "ZarnButton.dpl", "vcl30.dpl", false, "ZarnButton - integrated 5-directional button",
    18};

inline std::string Built(const std::string& file) {
    return std::string(ZARN_PACKAGES_DIR) + "/" + file;
}

// A directory of its own for one test, removed afterwards.
class TTempDir {
public:
    TTempDir();
    ~TTempDir() { std::filesystem::remove_all(FPath); }
    std::string operator/(const std::string& name) const { return (FPath / name).string(); }
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

inline TTempDir::TTempDir() {
    static int counter = 0;
    FPath = std::filesystem::temp_directory_path() /
            ("zarn-package-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(FPath);
}
