// SPDX-License-Identifier: MIT
#include "platform/packages/ModuleFile.h"

#include "platform/files/FileErrors.h"
#include "platform/files/ReadFile.h"
#include "platform/packages/ElfFile.h"

#include <sys/stat.h>

namespace {
// Far above any module; keeps a wrong path (a disk image, say) from filling memory.
constexpr std::size_t kMaxModuleSize = std::size_t{1} << 30;
} // namespace

// The entry belongs to this object's Entries, so the reference must not outlive it. With no entry
// to point at, the error carries the start of the section.
const TResourceEntry& TModuleResources::Require(const TResourceId& type,
                                                const TResourceId& name) const {
    if (const TResourceEntry* e = Find(type, name)) return *e;
    throw EModuleError(File, SectionOffset,
                       "no " + ResourceTypeName(type) + " resource " + name.ToString());
}

// When stat itself fails, the path still goes to ReadWholeFile, whose error tells the reason.
TBytes ReadFileBytes(const std::string& path) {
    struct stat st;
    // A module is mapped from its file: a device or a FIFO cannot be one.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EModuleError(path, 0, "not a regular file");
    // File errors become EModuleError, so that callers such as LoadResourceModule have one type to
    // catch for both unreadable and malformed modules.
    try {
        return ReadWholeFile(path, kMaxModuleSize);
    } catch (const EFileError& e) {
        throw EModuleError(e.Name(), 0, e.Reason());
    }
}

TModuleResources ReadModuleResources(std::span<const std::uint8_t> bytes, const std::string& file) {
    const TElfFile elf(bytes, file);
    const TElfSection* section = elf.FindSection(kResourceSectionName);
    if (!section) throw EModuleError(file, 0, "module has no resource section");
    // Sections of other types may occupy no bytes in the file, so the type is checked before the
    // data is asked for.
    if (section->Type != SHT_PROGBITS_)
        throw EModuleError(file, section->HeaderOffset, "resource section holds no data");
    TModuleResources r;
    r.File = file;
    r.SectionOffset = section->Offset;
    // The section's offset goes along so that positions are counted from the start of the file,
    // not of the section.
    r.Entries = ReadResourceFile(elf.Data(*section), file, section->Offset);
    return r;
}

// The path also serves as the file name in errors and in the result.
TModuleResources ReadModuleResources(const std::string& path) {
    const TBytes bytes = ReadFileBytes(path);
    return ReadModuleResources(bytes, path);
}

// Require raises when the resource is missing. DataOffset lets the decoder report damage by its
// place in the file.
TPackageInfo ReadPackageInfo(const TModuleResources& resources) {
    const TResourceEntry& e =
        resources.Require(TResourceId::Of(RT_RCDATA), TResourceId::Of("PACKAGEINFO"));
    return DecodePackageInfo(e.Data, resources.File, e.DataOffset);
}
