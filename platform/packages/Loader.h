// SPDX-License-Identifier: MIT
#pragma once
// The package loader's unit initialisation table. A package lists every unit it uses, those of
// the packages it requires first, in initialisation order; each entry carries the unit's
// initialisation and finalisation routine (null when the unit has none) and its count of how
// often it was initialised. A unit is initialised when its count goes from 0 to 1 and finalised
// when it comes back to 0, so units shared by several packages start once and stop once.
#include <cstdint>

struct TUnitEntry {
    const char* Name;
    int* InitCount;
    void (*Init)();
    void (*FInit)();
};

struct TPackageInfoTable {
    int UnitCount;
    const TUnitEntry* const* Units;
};

// The exports of every package module, looked up by these names.
using TGetPackageInfoTable = const TPackageInfoTable* (*)();
using TPackageEntryPoint = void (*)();

// Initialises the units in order. Raises EPackageError for a malformed table before running
// anything; when a unit's initialisation raises, the units this call initialised are finalised
// again, last first, and the exception goes on.
void PackageLoad(const TPackageInfoTable* table);
// Finalises the units in reverse order; a unit whose count is already 0 is left alone. When a
// finalisation raises, the others still run and the first exception goes on afterwards.
void PackageUnload(const TPackageInfoTable* table);
