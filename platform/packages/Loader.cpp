// SPDX-License-Identifier: MIT
#include "platform/packages/Loader.h"

#include "platform/packages/PackageErrors.h"

#include <exception>
#include <string>

namespace {

// Far more units than any package has; a count beyond it is damage.
constexpr int kMaxUnits = 65536;

// Both entry points run this before they touch a counter, so a malformed table changes nothing.
// Null Init and FInit pass because they are optional. A count of 0 passes even when Units is null.
void Check(const TPackageInfoTable* table) {
    if (!table) throw EPackageError("package has no unit table");
    if (table->UnitCount < 0 || table->UnitCount > kMaxUnits)
        throw EPackageError("unit table has " + std::to_string(table->UnitCount) + " units");
    if (table->UnitCount > 0 && !table->Units) throw EPackageError("unit table has no units");
    for (int i = 0; i < table->UnitCount; ++i) {
        const TUnitEntry* u = table->Units[i];
        if (!u || !u->Name || !u->InitCount)
            throw EPackageError("unit table entry " + std::to_string(i) + " is incomplete");
    }
}

// A count of 2 drops to 1 without a call; 1 drops to 0 and runs FInit. The count falls before the
// call, so a raising FInit leaves it at 0 and is not run again.
void Finalize(const TUnitEntry& unit) {
    if (*unit.InitCount <= 0) return;
    if (--*unit.InitCount == 0 && unit.FInit) unit.FInit();
}

} // namespace

void PackageLoad(const TPackageInfoTable* table) {
    Check(table);
    int done = 0;
    try {
        for (; done < table->UnitCount; ++done) {
            const TUnitEntry& unit = *table->Units[done];
            // The count rises even when the unit has no Init, so that Finalize can lower it in the
            // same way for both kinds.
            if ((*unit.InitCount)++ == 0 && unit.Init) {
                try {
                    unit.Init();
                } catch (...) {
                    // The failing unit is not yet part of done, so the loop below passes it by and
                    // its count must be taken back here.
                    --*unit.InitCount;
                    throw;
                }
            }
        }
    } catch (...) {
        // When entry 3 raises, done is 3 and entries 2, 1 and 0 are finalised.
        while (done-- > 0) {
            try {
                Finalize(*table->Units[done]);
            } catch (...) {
                // The initialisation error is the one worth reporting.
            }
        }
        throw;
    }
}

void PackageUnload(const TPackageInfoTable* table) {
    Check(table);
    std::exception_ptr first;
    for (int i = table->UnitCount; i-- > 0;) {
        try {
            Finalize(*table->Units[i]);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}
