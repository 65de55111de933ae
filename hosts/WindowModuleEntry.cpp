// SPDX-License-Identifier: MIT
// The window module's one exported name (the link hides every other).
#include "hosts/WindowHost.h"
#include "hosts/WindowModule.h"
#include "hosts/designer/DesignerWindow.h"

extern "C" __attribute__((visibility("default"))) const TWindowModule* ZarnWindowModule() {
    static const TWindowModule module{sizeof(TWindowModule), kWindowModuleVersion, &ShowFormWindow,
                                      &RunDesignerWindow};
    return &module;
}
