// The design module ZarnDesign: the designer core on the runtime package's copy of the platform,
// where the component packages' Register put their classes. Its unit table lists the runtime's
// units, then the unit ZarnDesigner (the core, no initialisation of its own); kDesignerSymbol
// hands out sessions to the host that loaded the module.
#include "designer/DesignSession.h"
#include "designer/Designer.h"
#include "platform/packages/Loader.h"

#include <iterator>

#define ZARN_RUNTIME_UNIT(id, name) extern const TUnitEntry id;
#include "RuntimeUnits.inc"
#undef ZARN_RUNTIME_UNIT

namespace {

int gZarnDesignerInitCount = 0;
const TUnitEntry kZarnDesigner = {"ZarnDesigner", &gZarnDesignerInitCount, nullptr, nullptr};

#define ZARN_RUNTIME_UNIT(id, name) &id,
const TUnitEntry* const kUnits[] = {
#include "RuntimeUnits.inc"
    &kZarnDesigner,
};
#undef ZARN_RUNTIME_UNIT

const TPackageInfoTable kTable = {static_cast<int>(std::size(kUnits)), kUnits};

const TDesignerEntry kEntry = {sizeof(TDesignerEntry), kDesignSessionVersion, &NewDesignSession};

} // namespace

extern "C" {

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

const TDesignerEntry* ZarnDesigner() {
    return &kEntry;
}
}
