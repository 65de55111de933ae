// SPDX-License-Identifier: MIT
#pragma once
// A shared object of its own, which PaletteTest loads with dlopen: its code defines classes in
// the test program's class store, as a package's code does in its runtime's, and when it is
// unloaded it runs the unload procedure for itself, as a package's module entry point does.
#include "platform/components/TypeInfo.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

using TModuleClassEntry = const TClassInfo* (*)();
using TModuleRegisterEntry = void (*)();

// TModuleItem: defined on first use, with a factory and the published string Label, whose value
// the module's code gives. Its parent is ProgramBaseClassInfo().
inline constexpr const char* kModuleItemSymbol = "ZarnModuleItemClass";
// TModuleOther: defined on first use, registered by nobody in the module.
inline constexpr const char* kModuleOtherSymbol = "ZarnModuleOtherClass";
// Puts TModuleItem on the palette page "Module".
inline constexpr const char* kModuleRegisterSymbol = "ZarnModuleRegister";

// Defined by the test program on first use: the module's code is the first to ask for it.
const TClassInfo& ProgramBaseClassInfo();

// Where the shared object holding address is mapped, as the class store names modules.
inline const void* ModuleOf(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// An entry of the loaded module, by its symbol.
template <typename F> F Entry(void* module, const char* symbol) {
    void* sym = dlsym(module, symbol);
    if (!sym) throw std::runtime_error(std::string(symbol) + " not found");
    return reinterpret_cast<F>(sym);
}
