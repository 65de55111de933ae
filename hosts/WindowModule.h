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

// The name the module exports its TGetWindowModule entry point under.
inline constexpr const char* kWindowModuleSymbol = "ZarnWindowModule";
// Changes whenever TWindowModule or an interface it takes changes.
inline constexpr std::uint32_t kWindowModuleVersion = 1;

// What the window module offers. The command takes a module only when Size and Version are
// its own, so that a module built for another form of this struct is refused, not called.
struct TWindowModule {
    std::uint32_t Size;    // sizeof(TWindowModule) where the module was built
    std::uint32_t Version; // kWindowModuleVersion where the module was built
    // ShowFormWindow of the module; like RunDesigner, it raises EWindowUnavailable before
    // anything is shown when no window can be had.
    void (*ShowForm)(const TFormWindowOptions& options, TFormWindowTarget& target);
    // RunDesignerWindow of the module.
    void (*RunDesigner)(TDesignSession& session, TDesignerWindowOptions options);
};

// The module's entry point: its one TWindowModule, valid while the module is loaded.
using TGetWindowModule = const TWindowModule* (*)();
