/*
 * Finds a free name by counting up from 1 and testing each candidate; the taken set is probed with
 * NameKey, so its entries must be keys made the same way.
 */
#include "designer/Naming.h"

#include "platform/components/TypeInfo.h"

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

bool IsNameTaken(const TComponent& form, std::string_view name, const TTakenNames& taken) {
    return SameText(form.Name(), name) || form.FindComponent(name) || taken.contains(NameKey(name));
}

std::string NewComponentName(const TComponent& form, std::string_view className,
                             const TTakenNames& taken) {
    std::string base(className);
    // A one-letter class name keeps its letter, or only the number would remain.
    if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!IsNameTaken(form, name, taken)) return name;
    }
}
