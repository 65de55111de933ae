// SPDX-License-Identifier: MIT
#pragma once
// A module file's resources, read from the file without loading it: the ELF section
// ".resources" holds them in the RES layout. This is how a designer looks at a package before
// it decides to run any of its code, and how a language resource module is read at all.
#include "platform/packages/PackageInfo.h"
#include "platform/packages/ResourceFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr const char* kResourceSectionName = ".resources";

struct TModuleResources {
    std::string File;
    std::uint64_t SectionOffset = 0;
    std::vector<TResourceEntry> Entries;

    const TResourceEntry* Find(const TResourceId& type, const TResourceId& name) const {
        return FindResource(Entries, type, name);
    }
    // Raises EModuleError when the module lacks the resource.
    const TResourceEntry& Require(const TResourceId& type, const TResourceId& name) const;
};

// Raises EModuleError when the file cannot be read (offset 0) or is not a module with resources.
TBytes ReadFileBytes(const std::string& path);
TModuleResources ReadModuleResources(std::span<const std::uint8_t> bytes, const std::string& file);
TModuleResources ReadModuleResources(const std::string& path);

// The package information (RCDATA PACKAGEINFO), decoded and checked.
TPackageInfo ReadPackageInfo(const TModuleResources& resources);
