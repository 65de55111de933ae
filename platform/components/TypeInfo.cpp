#include "platform/components/TypeInfo.h"

#include "platform/components/Component.h"
#include "platform/components/Palette.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <memory>

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

const std::string* TEnumInfo::NameOf(std::int64_t ordinal) const {
    if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(Names.size())) return nullptr;
    return &Names[static_cast<std::size_t>(ordinal)];
}

std::optional<std::int64_t> TEnumInfo::ValueOf(std::string_view name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<std::int64_t>(i);
    return std::nullopt;
}

const std::string* TIdentMap::NameOf(std::int64_t value) const {
    for (const auto& [v, n] : Entries)
        if (v == value) return &n;
    return nullptr;
}

std::optional<std::int64_t> TIdentMap::ValueOf(std::string_view name) const {
    for (const auto& [v, n] : Entries)
        if (SameText(n, name)) return v;
    return std::nullopt;
}

namespace {
// Where the shared object holding address is mapped: a module's identity in the runtime.
const void* ModuleOf(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

std::vector<TIdentMap>& IdentMaps() {
    static std::vector<TIdentMap> maps;
    return maps;
}
} // namespace

void RegisterIntegerIdents(TIdentMap map) {
    auto& maps = IdentMaps();
    for (auto& m : maps) {
        if (SameText(m.TypeName, map.TypeName)) {
            m = std::move(map);
            return;
        }
    }
    maps.push_back(std::move(map));
}

const TIdentMap* FindIntegerIdents(std::string_view typeName) {
    for (const auto& m : IdentMaps())
        if (SameText(m.TypeName, typeName)) return &m;
    return nullptr;
}

bool TPropInfo::IsStored(const TObject* instance) const {
    switch (Stored) {
    case TStoredKind::Always:
        return true;
    case TStoredKind::Never:
        return false;
    case TStoredKind::Predicate:
        return StoredIf && StoredIf(instance);
    }
    return true;
}

bool TPropInfo::IsOrdinal() const {
    switch (Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Boolean:
    case TTypeKind::Color:
    case TTypeKind::Cursor:
        return true;
    default:
        return false;
    }
}

struct TClassInfoStore {
    std::deque<std::unique_ptr<TClassInfo>> Defined;
    struct TRegistered {
        const TClassInfo* Info;
        const void* Module;
    };
    std::vector<TRegistered> Registered;

    static TClassInfoStore& Get() {
        static TClassInfoStore store;
        return store;
    }
    static TClassInfo* Make(std::string name, const TClassInfo* parent, TComponentFactory f,
                            const void* module) {
        return new TClassInfo(std::move(name), parent, std::move(f), module);
    }
};

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, TComponentFactory factory,
                       const void* module)
    : FName(std::move(name)), FParent(parent), FFactory(std::move(factory)), FModule(module) {}

// The return address lies in the code of the defining module. Define's by-value arguments are
// destroyed by its caller, so no call to it is a tail call that would hide the caller.
[[gnu::noinline]] TClassInfo& TClassInfo::Define(std::string name, const TClassInfo* parent,
                                                 TComponentFactory factory) {
    const void* module = ModuleOf(__builtin_return_address(0));
    auto& store = TClassInfoStore::Get();
    if (FindClassInfo(name)) throw EPropertyError("Class " + name + " is already defined");
    store.Defined.emplace_back(
        TClassInfoStore::Make(std::move(name), parent, std::move(factory), module));
    return *store.Defined.back();
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == &other) return true;
    return false;
}

TPropInfo& TClassInfo::Publish(TPropInfo prop) {
    if (FindProperty(prop.Name))
        throw EPropertyError("Property " + prop.Name + " is already published by " + FName);
    FOwn.push_back(std::move(prop));
    return FOwn.back();
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
    std::vector<const TPropInfo*> result =
        FParent ? FParent->Properties() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : FOwn)
        result.push_back(&p);
    return result;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const TPropInfo& p : c->FOwn)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}

const TClassInfo* FindClassInfo(std::string_view name) {
    for (const auto& info : TClassInfoStore::Get().Defined)
        if (SameText(info->Name(), name)) return info.get();
    return nullptr;
}

void RegisterClass(const TClassInfo& info) {
    auto& registered = TClassInfoStore::Get().Registered;
    for (const auto& r : registered)
        if (r.Info == &info) return;
    registered.push_back({&info, RegistrationModule()});
}

void UnregisterClass(const TClassInfo& info) {
    auto& registered = TClassInfoStore::Get().Registered;
    std::erase_if(registered, [&](const auto& r) { return r.Info == &info; });
}

void UnregisterClassesOfModule(const void* module) {
    auto& store = TClassInfoStore::Get();
    std::erase_if(store.Registered, [&](const auto& r) { return r.Module == module; });
    // The store's own module still refers to its classes while it closes.
    if (!module || module == ModuleOf(&store)) return;
    // Destroyed on return, while the module's code that their accessors and factories hold is
    // still mapped.
    std::vector<std::unique_ptr<TClassInfo>> doomed;
    for (auto& info : store.Defined) {
        if (info->Module() != module) continue;
        UnregisterComponent(*info);
        doomed.push_back(std::move(info));
    }
    std::erase(store.Defined, nullptr);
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
