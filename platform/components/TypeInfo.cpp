// SPDX-License-Identifier: MIT
#include "platform/components/TypeInfo.h"

#include <algorithm>
#include <cctype>

// Answers lookups over published-property metadata: ordinals and integers to names and back,
// classes up their parent chain, and properties by name. Names are compared through SameText
// throughout, so lookups and duplicate checks agree on what counts as the same name. Searches are
// linear and the first match wins. Publish fills a class's own list, which Properties joins to its
// parent's in a cached list.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The unsigned char parameters matter: tolower is undefined for negative values
               // other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}

const std::string* TEnumInfo::NameOf(std::int64_t ordinal) const {
    // With three names, ordinals 0 to 2 pass and -1 or 3 give null.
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
std::vector<TIdentMap>& IdentMaps() {
    static std::vector<TIdentMap> maps;
    return maps;
}
} // namespace

void RegisterIntegerIdents(TIdentMap map) {
    auto& maps = IdentMaps();
    for (auto& m : maps) {
        if (SameText(m.TypeName, map.TypeName)) {
            // Replacing in place keeps the address handed out by FindIntegerIdents; the push_back
            // below may move the maps.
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
        // An empty predicate counts as not stored.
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

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, TComponentFactory factory,
                       const void* module)
    : FName(std::move(name)), FParent(parent), FFactory(std::move(factory)), FModule(module) {}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == &other) return true;
    return false;
}

TPropInfo& TClassInfo::Publish(TPropInfo prop) {
    if (FindProperty(prop.Name))
        throw EPropertyError("Property " + prop.Name + " is already published by " + FName);
    // A deque leaves its elements where they are on push_back, so the reference returned and the
    // pointers gathered in FAll stay good.
    FOwn.push_back(std::move(prop));
    return FOwn.back();
}

const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
    std::size_t published = 0;
    for (const TClassInfo* c = this; c; c = c->FParent)
        published += c->FOwn.size();
    // A parent that publishes later is noticed too: with 3 inherited and 2 own properties cached,
    // one more on the parent makes the count 6 against 5, and the list is rebuilt.
    if (FAll.size() == published) return FAll;
    FAll = FParent ? FParent->Properties() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : FOwn)
        FAll.push_back(&p);
    return FAll;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        for (const TPropInfo& p : c->FOwn)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}
