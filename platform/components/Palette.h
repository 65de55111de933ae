// SPDX-License-Identifier: MIT
#pragma once
// The runtime's component palette: pages in the order they were first registered, each with its
// classes in registration order. It receives registrations as the RegisterComponents hook
// (ClassRegistry.h), which the runtime makes it when loaded, and keeps each against the module
// that made it, so that a package's classes are taken off again when the package is unloaded.
#include "platform/components/ClassRegistry.h"

#include <string>
#include <string_view>
#include <vector>

struct TPalettePage {
    std::string Name;
    std::vector<const TClassInfo*> Classes;
};

// The palette as a hook: adds the classes to the page, creating it when new; a class already on
// the palette (on any page) is ignored. Set it with SetRegisterComponentsHook.
TRegisterComponentsHook& ComponentPalette();

const std::vector<TPalettePage>& PalettePages();
const TPalettePage* FindPalettePage(std::string_view name); // case-insensitive

// Takes one class off the palette and out of the class registry; a page left empty disappears.
void UnregisterComponent(const TClassInfo& info);
