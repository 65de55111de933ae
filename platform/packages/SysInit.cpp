// SPDX-License-Identifier: MIT
// The module entry point, linked into every module: when the dynamic loader attaches the module
// to the process (an ELF constructor) it registers the module in the runtime's list, with the
// resources of a language resource module next to its file or else its own; when the module is
// detached it unregisters and releases them. The module's own resources are the bytes of its
// resource section, which EmbeddedResources.cpp.in places there.
#include "platform/packages/Modules.h"

#include <climits>
#include <cstdio>
#include <dlfcn.h>

extern "C" {
extern const unsigned char zarn_module_resources_begin[] __attribute__((visibility("hidden")));
extern const unsigned char zarn_module_resources_end[] __attribute__((visibility("hidden")));
}

namespace {

TLibModule gModule;
// Plain bytes, which no destructor takes away before DetachModule runs.
char gFileName[PATH_MAX];

__attribute__((constructor)) void AttachModule() {
    Dl_info info{};
    if (!dladdr(&gModule, &info)) return;
    gModule.Instance = info.dli_fbase;
    const std::string file = ModuleFileName(info.dli_fname);
    std::snprintf(gFileName, sizeof gFileName, "%s", file.c_str());
    gModule.FileName = gFileName;
    gModule.ResInstance = LoadResourceModule(gModule.FileName);
    gModule.LanguageResources = gModule.ResInstance != nullptr;
    if (!gModule.ResInstance)
        gModule.ResInstance = LoadOwnResources(
            {zarn_module_resources_begin,
             static_cast<std::size_t>(zarn_module_resources_end - zarn_module_resources_begin)},
            gModule.FileName);
    RegisterModule(&gModule);
}

__attribute__((destructor)) void DetachModule() {
    if (!gModule.Instance) return;
    UnregisterModule(&gModule);
    FreeResourceModule(gModule.ResInstance);
    gModule.ResInstance = nullptr;
}

} // namespace
