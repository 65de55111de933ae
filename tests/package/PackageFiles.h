// SPDX-License-Identifier: MIT
#pragma once
// The built modules and their sources, for the package tests.
#include "platform/packages/ModuleFile.h"
#include "tests/support/TempFolder.h"

#include <string>

struct TBuild {
    const char* Name; // "50", "30": the generation
    const char* Package;
    const char* Runtime;
    bool Newer;
    const char* Description;
    // Includes the package's own unit, so the runtime has one fewer: 27 or 17.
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
