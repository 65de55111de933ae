// SPDX-License-Identifier: MIT
#pragma once
// Names of new components, as designers make them: the class name without its leading T and the
// lowest number that makes the name unique in the form (KvZarnButton1, KvZarnButton2, ...).
#include "platform/components/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Upper-cased names that count as taken besides the form's own components (those being pasted).
using TTakenNames = std::unordered_set<std::string>;

std::string NameKey(std::string_view name);
bool IsNameTaken(const TComponent& form, std::string_view name, const TTakenNames& taken = {});
std::string NewComponentName(const TComponent& form, std::string_view className,
                             const TTakenNames& taken = {});

// The new names of one form, each search going on from where the last one of the class stopped:
// the lowest free number of a class's names stays the lowest until a name of the class is freed,
// so a form of thousands of buttons names its next one at once.
class TNameSeries {
public:
    // What NewComponentName(form, className) gives.
    std::string Next(const TComponent& form, std::string_view className);
    // A name that is no longer taken: its component left the form or was renamed.
    void Freed(std::string_view name);
    // Forgets what it knows of the form, for a form read anew.
    void Clear() { FFrom.clear(); }

private:
    std::unordered_map<std::string, int> FFrom; // by upper-cased base: no lower number is free
};
