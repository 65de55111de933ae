// SPDX-License-Identifier: MIT
#include "platform/packages/Modules.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// Plain data, so that modules attached before or detached after the runtime's own static
// objects live still find a valid list.
TLibModule* gModules = nullptr;
constexpr int kMaxUnloadProcs = 16;
// A null slot is free. Removal leaves gaps, so a walk over the procedures must go through the
// whole array and skip the nulls.
TModuleUnloadProc gUnloadProcs[kMaxUnloadProcs] = {};

} // namespace

// The list is linked through the records themselves and allocates nothing, so a record must stay
// alive until it is unregistered. Adding the head a second time would make its Next point to
// itself and walks would not end.
void RegisterModule(TLibModule* module) {
    for (TLibModule* m = gModules; m; m = m->Next)
        if (m == module) return;
    module->Next = gModules;
    gModules = module;
}

// The procedures run while the record is still linked, so FindModule can find the module from
// inside them. They run even when the record is not on the list.
void UnregisterModule(TLibModule* module) {
    for (TModuleUnloadProc proc : gUnloadProcs)
        if (proc) proc(module->Instance);
    // link points at the pointer that leads to the record, which lets the head and later records
    // be removed in the same way.
    for (TLibModule** link = &gModules; *link; link = &(*link)->Next) {
        if (*link == module) {
            *link = module->Next;
            module->Next = nullptr;
            return;
        }
    }
}

TLibModule* LibModuleList() {
    return gModules;
}

// Compares for the exact Instance address; an address elsewhere inside the module finds nothing.
const TLibModule* FindModule(const void* instance) {
    for (const TLibModule* m = gModules; m; m = m->Next)
        if (m->Instance == instance) return m;
    return nullptr;
}

// The whole array is searched for proc before a slot is taken. With slot 0 free and proc in slot
// 1, a single pass would enter it twice.
void AddModuleUnloadProc(TModuleUnloadProc proc) {
    for (TModuleUnloadProc& slot : gUnloadProcs)
        if (slot == proc) return;
    for (TModuleUnloadProc& slot : gUnloadProcs) {
        if (!slot) {
            slot = proc;
            return;
        }
    }
    throw EPackageError("too many module unload procedures");
}

// The slot becomes free for the next procedure added, so call order follows the slots and not the
// order of adding.
void RemoveModuleUnloadProc(TModuleUnloadProc proc) {
    for (TModuleUnloadProc& slot : gUnloadProcs)
        if (slot == proc) slot = nullptr;
}

const TResourceEntry* FindResource(const TLibModule& module, const TResourceId& type,
                                   const TResourceId& name) {
    return module.ResInstance ? module.ResInstance->Find(type, name) : nullptr;
}

std::string ResourceLocale() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to the empty string counts as unset, and the next one is asked.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Cut before the comparison, so that "C.UTF-8" becomes "C" and selects no locale. Without a
    // dot or "@" the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    return locale;
}

std::vector<std::string> ResourceModuleCandidates(const std::string& moduleFile,
                                                  const std::string& locale) {
    std::vector<std::string> out;
    // A locale is a plain word; anything with a path separator could point elsewhere.
    if (locale.empty() || locale.find('/') != std::string::npos || locale[0] == '.') return out;
    std::filesystem::path base(moduleFile);
    base.replace_extension();
    const std::string language = locale.substr(0, locale.find('_'));
    // For "id_ID" the suffixes are "id_ID" and "id". For plain "id" both are the same, and the
    // second is dropped below. A candidate equal to the module's own file is left out too.
    for (const std::string& suffix : {locale, language}) {
        const std::string candidate = base.string() + "." + suffix;
        if (candidate != moduleFile && (out.empty() || out.back() != candidate))
            out.push_back(candidate);
    }
    return out;
}

std::string ModuleFileName(const std::string& loadedName) {
    // /proc/self/fd/N of a sealed copy links to "/memfd:FILE (deleted)".
    constexpr std::string_view kDescriptors = "/proc/self/fd/",
                               kMemfd = "/memfd:", kDeleted = " (deleted)";
    if (!loadedName.starts_with(kDescriptors)) return loadedName;
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(loadedName, ec).string();
    // If the link cannot be read or has another form, the loader's name is returned as it came.
    if (ec || !target.starts_with(kMemfd) || !target.ends_with(kDeleted)) return loadedName;
    // The prefix ends in a colon and the suffix begins with a space, so they cannot overlap and
    // the length cannot go below zero. "/memfd:A (deleted)" has 18 characters; less 7 and 10, that
    // leaves "A".
    return target.substr(kMemfd.size(), target.size() - kMemfd.size() - kDeleted.size());
}

// The caller owns the result and gives it back through FreeResourceModule. Exceptions other than
// EModuleError go on to the caller.
const TModuleResources* LoadResourceModule(const std::string& moduleFile,
                                           const std::string& locale) {
    for (const std::string& candidate : ResourceModuleCandidates(moduleFile, locale)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        try {
            return new TModuleResources(ReadModuleResources(candidate));
        } catch (const EModuleError&) {
            // A damaged translation must not keep the module from working in its own language.
        }
    }
    return nullptr;
}

const TModuleResources* LoadResourceModule(const std::string& moduleFile) {
    return LoadResourceModule(moduleFile, ResourceLocale());
}

// Offsets here count from the start of the carried bytes, as the base is 0. The inner handler
// frees the object for whatever is raised; the outer one turns only EModuleError into null.
const TModuleResources* LoadOwnResources(std::span<const std::uint8_t> bytes,
                                         const std::string& moduleFile) {
    try {
        auto* r = new TModuleResources;
        r->File = moduleFile;
        try {
            r->Entries = ReadResourceFile(bytes, moduleFile, 0);
        } catch (...) {
            delete r;
            throw;
        }
        return r;
    } catch (const EModuleError&) {
        return nullptr;
    }
}

// Takes the results of LoadResourceModule and LoadOwnResources; null is allowed.
void FreeResourceModule(const TModuleResources* resources) {
    delete resources;
}
