#include "platform/packages/ModuleFile.h"

#include "platform/packages/ElfFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
// Far above any module; keeps a wrong path (a disk image, say) from filling memory.
constexpr std::uint64_t kMaxModuleSize = 1ull << 30;
} // namespace

const TResourceEntry& TModuleResources::Require(const TResourceId& type,
                                                const TResourceId& name) const {
    if (const TResourceEntry* e = Find(type, name)) return *e;
    throw EModuleError(File, SectionOffset,
                       "no " + ResourceTypeName(type) + " resource " + name.ToString());
}

TBytes ReadFileBytes(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        throw EModuleError(path, 0, "not a regular file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw EModuleError(path, 0, std::string("cannot open: ") + std::strerror(errno));
    const std::streamoff size = in.tellg();
    if (size < 0) throw EModuleError(path, 0, "cannot read the file");
    if (static_cast<std::uint64_t>(size) > kMaxModuleSize)
        throw EModuleError(path, 0, "file is too large to be a module");
    TBytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw EModuleError(path, 0, "cannot read the file");
    return bytes;
}

TModuleResources ReadModuleResources(std::span<const std::uint8_t> bytes, const std::string& file) {
    const TElfFile elf(bytes, file);
    const TElfSection* section = elf.FindSection(kResourceSectionName);
    if (!section) throw EModuleError(file, 0, "module has no resource section");
    if (section->Type != SHT_PROGBITS_)
        throw EModuleError(file, section->HeaderOffset, "resource section holds no data");
    TModuleResources r;
    r.File = file;
    r.SectionOffset = section->Offset;
    r.Entries = ReadResourceFile(elf.Data(*section), file, section->Offset);
    return r;
}

TModuleResources ReadModuleResources(const std::string& path) {
    const TBytes bytes = ReadFileBytes(path);
    return ReadModuleResources(bytes, path);
}

TPackageInfo ReadPackageInfo(const TModuleResources& resources) {
    const TResourceEntry& e =
        resources.Require(TResourceId::Of(RT_RCDATA), TResourceId::Of("PACKAGEINFO"));
    return DecodePackageInfo(e.Data, resources.File, e.DataOffset);
}
