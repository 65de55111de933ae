// SPDX-License-Identifier: MIT
// The package unit ZarnButton: the unit initialisation table of the package, which lists every
// runtime unit the package uses, then the package's own unit KvZarnButton, and its load and
// unload entry points, which hand the table to the runtime's loader. The package's code runs on
// the copy of the platform in the runtime package it requires, never on its host's.
#include "package/ZarnButton.h"

#define ZARN_PACKAGE_UNIT "KvZarnButton"
#include "platform/packages/PackageShell.inc"
