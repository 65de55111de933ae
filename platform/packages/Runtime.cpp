// SPDX-License-Identifier: MIT
// The runtime package's own part: its units, its services for hosts, its palette as the receiver
// of registrations, and the unload procedure that takes a package's classes away when the
// package goes. Built into each runtime package only,
// once per generation (ZARN_RUNTIME_NAME, ZARN_RUNTIME_FLAGS and the generated unit list).
#include "platform/packages/Runtime.h"

#include "platform/components/Palette.h"

#include <iterator>

#define ZARN_RUNTIME_UNIT(id, name)                                                                \
    namespace {                                                                                    \
    int id##Count = 0;                                                                             \
    }                                                                                              \
    extern const TUnitEntry id = {name, &id##Count, nullptr, nullptr};
#include "RuntimeUnits.inc"
#undef ZARN_RUNTIME_UNIT

namespace {

#define ZARN_RUNTIME_UNIT(id, name) &id,
const TUnitEntry* const kUnits[] = {
#include "RuntimeUnits.inc"
};
#undef ZARN_RUNTIME_UNIT
const TPackageInfoTable kUnitTable = {static_cast<int>(std::size(kUnits)), kUnits};

std::vector<TPaletteListing> Palette() {
    std::vector<TPaletteListing> out;
    for (const TPalettePage& page : PalettePages()) {
        TPaletteListing listing{page.Name, {}};
        for (const TClassInfo* c : page.Classes)
            listing.Classes.push_back(c->Name());
        out.push_back(std::move(listing));
    }
    return out;
}

const TRuntimeServices kServices = {
    sizeof(TRuntimeServices), ZARN_RUNTIME_NAME,       ZARN_RUNTIME_FLAGS,  &kUnitTable,
    &LibModuleList,           &SetRegistrationModule,  &RegistrationModule, &Palette,
    &AddModuleUnloadProc,     &RemoveModuleUnloadProc,
};

// Packages register on the runtime's palette until a designer sets a hook of its own, and a
// package's classes must not outlive its code.
struct TRegistrationSetUp {
    TRegistrationSetUp() {
        SetRegisterComponentsHook(&ComponentPalette());
        AddModuleUnloadProc(&UnregisterModuleClasses);
    }
} gRegistrationSetUp;

} // namespace

extern "C" const TRuntimeServices* ZarnRuntimeServices() {
    return &kServices;
}
