// SPDX-License-Identifier: MIT
#pragma once
// The window module: the form window and the designer's window, with SDL, X11 and Dear ImGui,
// built as a module of its own that the command loads only when a window is wanted, so that
// the commands that open none load none of those libraries. The module has its own copy of the
// platform: only plain data and interfaces cross (a form through TFormWindowTarget, the design
// session through its own interface), never a platform object of the command's.
#include "designer/DesignSession.h"
#include "hosts/FormWindowTarget.h"
#include "hosts/designer/DesignerWindowOptions.h"

#include <cstdint>

inline constexpr const char* kWindowModuleSymbol = "ZarnWindowModule";
// Changes whenever TWindowModule or an interface it takes changes.
inline constexpr std::uint32_t kWindowModuleVersion = 1;

struct TWindowModule {
    std::uint32_t Size;
    std::uint32_t Version;
    // ShowFormWindow and RunDesignerWindow of the module; both raise EWindowUnavailable before
    // anything is shown when no window can be had.
    void (*ShowForm)(const TFormWindowOptions& options, TFormWindowTarget& target);
    void (*RunDesigner)(TDesignSession& session, TDesignerWindowOptions options);
};

using TGetWindowModule = const TWindowModule* (*)();
