// SPDX-License-Identifier: MIT
#pragma once
// What a runtime package offers the host that loads it. A host has its own copy of the platform,
// so calling the platform's functions from the host reaches the host's copy; the module list and
// the palette that packages fill live in the runtime and are reached through these entries,
// looked up once with dlsym under kRuntimeServicesSymbol.
#include "platform/packages/Loader.h"
#include "platform/packages/Modules.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPaletteListing {
    std::string Page;
    std::vector<std::string> Classes;
};

struct TRuntimeServices {
    std::uint32_t Size; // sizeof(TRuntimeServices) of the runtime's build
    const char* Name;   // the runtime package's name: "vcl50"
    std::uint32_t PackageFlags;
    const TPackageInfoTable* Units; // the runtime's own units
    TLibModule* (*Modules)();
    void (*SetRegistrationModule)(const void* module);
    const void* (*RegistrationModule)();
    // The runtime's own palette (Palette.h), which registrations reach while it is the hook.
    std::vector<TPaletteListing> (*Palette)();
    void (*AddModuleUnloadProc)(TModuleUnloadProc proc);
    void (*RemoveModuleUnloadProc)(TModuleUnloadProc proc);
};

inline constexpr const char* kRuntimeServicesSymbol = "ZarnRuntimeServices";
using TGetRuntimeServices = const TRuntimeServices* (*)();
