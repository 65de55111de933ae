// SPDX-License-Identifier: MIT
#include "designer/Naming.h"

#include "platform/components/TypeInfo.h"

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

bool IsNameTaken(const TComponent& form, std::string_view name, const TTakenNames& taken) {
    return SameText(form.Name(), name) || form.FindComponent(name) ||
           (!taken.empty() && taken.contains(NameKey(name)));
}

namespace {

std::string BaseOf(std::string_view className) {
    std::string base(className);
    if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
    return base;
}

// The base and the lowest number from on that makes a free name; from becomes that number. One
// buffer takes every name tried: past 15 characters each copy of a name allocates.
std::string FreeName(const TComponent& form, const std::string& base, const TTakenNames& taken,
                     int& from) {
    std::string name = base;
    for (;; ++from) {
        name.resize(base.size());
        name += std::to_string(from);
        if (!IsNameTaken(form, name, taken)) return name;
    }
}

} // namespace

std::string NewComponentName(const TComponent& form, std::string_view className,
                             const TTakenNames& taken) {
    int from = 1;
    return FreeName(form, BaseOf(className), taken, from);
}

std::string TNameSeries::Next(const TComponent& form, std::string_view className) {
    const std::string base = BaseOf(className);
    return FreeName(form, base, {}, FFrom.try_emplace(NameKey(base), 1).first->second);
}

void TNameSeries::Freed(std::string_view name) {
    // Only names as Next makes them: a base, then a number without leading zeros.
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    const std::size_t length = name.size() - digits;
    if (length == 0 || length > 9 || name[digits] == '0') return;
    const auto found = FFrom.find(NameKey(name.substr(0, digits)));
    if (found == FFrom.end()) return;
    const int number = std::stoi(std::string(name.substr(digits)));
    if (number < found->second) found->second = number;
}
