// The package unit ZarnButton: the unit initialisation table of the package and its load and
// unload entry points, which hand the table to the runtime's loader. The table lists every
// runtime unit the package uses, then the package's own unit KvZarnButton, which has no
// initialisation of its own: its entry only keeps its count.
#include "package/ZarnButton.h"

#include <iterator>

#define ZARN_RUNTIME_UNIT(id, name) extern const TUnitEntry id;
#include "RuntimeUnits.inc"
#undef ZARN_RUNTIME_UNIT

namespace {

int gKvZarnButtonInitCount = 0;
const TUnitEntry kKvZarnButton = {"KvZarnButton", &gKvZarnButtonInitCount, nullptr, nullptr};

#define ZARN_RUNTIME_UNIT(id, name) &id,
const TUnitEntry* const kUnits[] = {
#include "RuntimeUnits.inc"
    &kKvZarnButton,
};
#undef ZARN_RUNTIME_UNIT

const TPackageInfoTable kTable = {static_cast<int>(std::size(kUnits)), kUnits};

} // namespace

const TPackageInfoTable* GetPackageInfoTable() {
    return &kTable;
}

#if ZARN_VCL_GENERATION >= 50
void Initialize() {
    PackageLoad(&kTable);
}
void Finalize() {
    PackageUnload(&kTable);
}
#else
void PackageLoad() {
    ::PackageLoad(&kTable);
}
void PackageUnload() {
    ::PackageUnload(&kTable);
}
#endif
