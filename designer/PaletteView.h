// SPDX-License-Identifier: MIT
#pragma once
// The palette as the designer shows it: the pages the loaded packages registered, each class with
// its palette bitmap, which the class's module carries as a bitmap resource named after the class
// in upper case (TKVZARNBUTTON).
#include "designer/DesignSession.h"
#include "platform/components/TypeInfo.h"

#include <string_view>
#include <vector>

// Makes that palette the receiver of registrations when nothing receives them: a runtime package
// has it so already, a program with a platform of its own gets it here.
void ReceiveRegistrations();

std::vector<TPalettePageEntries> PaletteEntries();
// A class on any page (case-insensitive); null when none.
const TClassInfo* FindPaletteClass(std::string_view className);
