// SPDX-License-Identifier: MIT
#include "platform/components/ClassRegistry.h"

#include "platform/components/Errors.h"

#include <algorithm>
#include <deque>
#include <dlfcn.h>
#include <memory>
#include <utility>

namespace {
// Where the shared object holding address is mapped: a module's identity in the runtime.
const void* ModuleOf(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

TRegisterComponentsHook* gHook = nullptr;
} // namespace

struct TClassInfoStore {
    // Each class has its own allocation, so references given out by Define stay valid while the
    // container grows or other classes are erased.
    std::deque<std::unique_ptr<TClassInfo>> Defined;
    struct TRegistered {
        const TClassInfo* Info;
        const void* Module; // the registration module of the call
    };
    std::vector<TRegistered> Registered;
    const void* RegistrationModule = nullptr;

    static TClassInfoStore& Get() {
        static TClassInfoStore store;
        return store;
    }
};

// The return address lies in the code of the defining module. Define's by-value arguments are
// destroyed by its caller, so no call to it is a tail call that would hide the caller.
[[gnu::noinline]] TClassInfo& TClassInfo::Define(std::string name, const TClassInfo* parent,
                                                 TComponentFactory factory) {
    const void* module = ModuleOf(__builtin_return_address(0));
    auto& store = TClassInfoStore::Get();
    // Checked against every defined class, registered or not and ignoring case, before name is
    // moved from: with TEdit defined, tedit is refused.
    if (FindClassInfo(name)) throw EPropertyError("Class " + name + " is already defined");
    store.Defined.emplace_back(new TClassInfo(std::move(name), parent, std::move(factory), module));
    return *store.Defined.back();
}

const TClassInfo* FindClassInfo(std::string_view name) {
    for (const auto& info : TClassInfoStore::Get().Defined)
        if (SameText(info->Name(), name)) return info.get();
    return nullptr;
}

void SetRegistrationModule(const void* module) {
    TClassInfoStore::Get().RegistrationModule = module;
}

const void* RegistrationModule() {
    return TClassInfoStore::Get().RegistrationModule;
}

void RegisterClass(const TClassInfo& info) {
    auto& store = TClassInfoStore::Get();
    // The first registration keeps its module. If A registers a class defined elsewhere and B
    // repeats it, unloading B leaves the entry and unloading A removes it.
    for (const auto& r : store.Registered)
        if (r.Info == &info) return;
    store.Registered.push_back({&info, store.RegistrationModule});
}

void UnregisterClass(const TClassInfo& info) {
    std::erase_if(TClassInfoStore::Get().Registered,
                  [&](const auto& r) { return r.Info == &info; });
}

const TClassInfo* GetClass(std::string_view name) {
    for (const auto& r : TClassInfoStore::Get().Registered)
        if (SameText(r.Info->Name(), name)) return r.Info;
    return nullptr;
}

const TClassInfo& FindClass(std::string_view name) {
    if (const TClassInfo* info = GetClass(name)) return *info;
    throw EClassNotFound("Class " + std::string(name) + " not found");
}

TComponent* CreateComponent(const TClassInfo& info, TComponent* owner) {
    if (!info.Factory()) throw EClassNotFound("Class " + info.Name() + " cannot be created");
    return info.Factory()(owner);
}

TRegisterComponentsHook* SetRegisterComponentsHook(TRegisterComponentsHook* hook) {
    return std::exchange(gHook, hook);
}

TRegisterComponentsHook* RegisterComponentsHook() {
    return gHook;
}

int RegisterComponents(const std::string& page, const std::vector<const TClassInfo*>& classes) {
    std::vector<const TClassInfo*> given;
    for (const TClassInfo* info : classes) {
        if (!info) continue;
        RegisterClass(*info);
        given.push_back(info);
    }
    return gHook ? gHook->RegisterComponents(page, given, RegistrationModule()) : 0;
}

int RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes) {
    // The explicit vector selects the other overload; passing the list itself would call this
    // function again without end.
    return RegisterComponents(page, std::vector<const TClassInfo*>(classes));
}

void UnregisterModuleClasses(const void* module) {
    auto& store = TClassInfoStore::Get();
    // The store's own module still refers to its classes while it closes.
    const bool keepsClasses = !module || module == ModuleOf(&store);
    // Stays empty for the null module and the store's own, whose registrations are still dropped
    // below.
    std::vector<const TClassInfo*> dying;
    if (!keepsClasses)
        for (const auto& info : store.Defined)
            if (info->Module() == module) dying.push_back(info.get());
    if (gHook) gHook->ModuleUnloading(module, dying);
    // An entry goes for either reason: P's registration of a class from Q goes when P or Q
    // unloads. It must go before the class is destroyed, as lookups read the name through Info.
    std::erase_if(store.Registered, [&](const auto& r) {
        return r.Module == module || std::find(dying.begin(), dying.end(), r.Info) != dying.end();
    });
    if (keepsClasses) return;
    // Destroyed on return, while the module's code that their accessors and factories hold is
    // still mapped.
    std::vector<std::unique_ptr<TClassInfo>> doomed;
    // Moving out leaves null entries that FindClassInfo would dereference, so no lookup may run
    // before the erase below.
    for (auto& info : store.Defined)
        if (info->Module() == module) doomed.push_back(std::move(info));
    std::erase(store.Defined, nullptr);
}
