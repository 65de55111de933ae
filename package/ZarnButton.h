// SPDX-License-Identifier: MIT
#pragma once
// The package ZarnButton's own exports, for programs built with the package that start and stop
// it themselves: the unit table and the load and unload entry points of the build's generation.
// A designer finds the same entries by name instead (PackageHost.h).
#include "platform/packages/Loader.h"

extern "C" {
const TPackageInfoTable* GetPackageInfoTable();
#if ZARN_VCL_GENERATION >= 50
void Initialize();
void Finalize();
#else
void PackageLoad();
void PackageUnload();
#endif
}
