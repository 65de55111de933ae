// SPDX-License-Identifier: MIT
// The package unit ZarnDesign: the designer core on the runtime package's copy of the platform,
// where the component packages' Register put their classes. Its unit table lists the runtime's
// units, then the unit ZarnDesigner (the core); kDesignerSymbol hands out sessions to the host
// that loaded the module.
#include "designer/DesignSession.h"
#include "designer/Designer.h"

#define ZARN_PACKAGE_UNIT "ZarnDesigner"
#include "platform/packages/PackageShell.inc"

namespace {
const TDesignerEntry kEntry = {sizeof(TDesignerEntry), kDesignSessionVersion, &NewDesignSession};
} // namespace

extern "C" const TDesignerEntry* ZarnDesigner() {
    return &kEntry;
}
