// SPDX-License-Identifier: MIT
// The module reader behind `zarnbutton package info` on any bytes: it describes the module or
// raises EModuleError, and the resources it finds write and read back unchanged.
#include "FuzzInput.h"
#include "platform/packages/ModuleFile.h"
#include "platform/packages/PackageErrors.h"
#include "platform/packages/PackageReport.h"
#include "platform/packages/ResourceFile.h"

#include <span>

namespace {

// Runs the module reader over arbitrary bytes in two ways, as a printed report and as a list of
// resources, and accepts either a result or an EModuleError that names the input file. Resources
// that were read are written out as a resource file and read back. The comparison here then
// demands the same entries in the same order, with every header field and data byte equal.
bool SameEntries(const std::vector<TResourceEntry>& a, const std::vector<TResourceEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TResourceEntry &x = a[i], &y = b[i];
        if (!(x.Type == y.Type) || !(x.Name == y.Name) || x.DataVersion != y.DataVersion ||
            x.MemoryFlags != y.MemoryFlags || x.LanguageId != y.LanguageId ||
            x.Version != y.Version || x.Characteristics != y.Characteristics || x.Data != y.Data)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        FUZZ_CHECK(!DescribePackage(bytes, "input.bpl").empty());
    } catch (const EModuleError& e) {
        FUZZ_CHECK(e.FileName() == "input.bpl");
    }
    // A refused report does not end the run, so these bytes still reach the resource reader; a
    // refusal here does, as there is nothing to write back.
    TModuleResources resources;
    try {
        resources = ReadModuleResources(bytes, "input.bpl");
    } catch (const EModuleError& e) {
        FUZZ_CHECK(e.FileName() == "input.bpl");
        return 0;
    }
    const TBytes written = WriteResourceFile(resources.Entries);
    FUZZ_CHECK(SameEntries(ReadResourceFile(written, "written.res", 0), resources.Entries));
    return 0;
}
