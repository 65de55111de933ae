// SPDX-License-Identifier: MIT
#include "app/Window.h"

#include "app/Command.h"
#include "hosts/HostFormWindowTarget.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

// Opens the window library from the packages directory and checks the table it hands out, which
// ShowInWindow then uses to show a form.
const TWindowModule& LoadWindowModule() {
    const std::filesystem::path file = PackagesDirectory() / "zarnbutton-window.so";
    std::error_code ec;
    // With ec given, a failed lookup returns false instead of throwing, so it too ends in
    // EWindowUnavailable.
    if (!std::filesystem::exists(file, ec))
        throw EWindowUnavailable("windows are not available: " + file.string() +
                                 " is not installed");
    // Kept loaded to the end: SDL's threads and handlers may outlive the window.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw EWindowUnavailable("windows are not available: " + std::string(dlerror()));
    const auto entry = reinterpret_cast<TGetWindowModule>(dlsym(handle, kWindowModuleSymbol));
    const TWindowModule* module = entry ? entry() : nullptr;
    // A missing symbol leaves module null, so that case is refused here too, before ShowForm can
    // be called through a mismatched layout.
    if (!module || module->Size != sizeof(TWindowModule) || module->Version != kWindowModuleVersion)
        throw EWindowUnavailable("windows are not available: " + file.string() +
                                 " is not the window module of this program");
    return *module;
}

} // namespace

const TWindowModule& WindowModule() {
    RequireNamedDisplay();
    // If loading throws, the static stays uninitialized and the next call tries again.
    static const TWindowModule& module = LoadWindowModule();
    return module;
}

void ShowInWindow(THostForm& form) {
    const TWindowModule& module = WindowModule();
    THostFormWindowTarget target(form);
    module.ShowForm(target.WindowOptions(), target);
}
