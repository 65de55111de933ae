#pragma once
// Names of new components, as designers make them: the class name without its leading T and the
// lowest number that makes the name unique in the form (KvZarnButton1, KvZarnButton2, ...).
#include "platform/components/Component.h"

#include <string>
#include <string_view>
#include <unordered_set>

// Upper-cased names that count as taken besides the form's own components (those being pasted).
using TTakenNames = std::unordered_set<std::string>;

std::string NameKey(std::string_view name);
bool IsNameTaken(const TComponent& form, std::string_view name, const TTakenNames& taken = {});
std::string NewComponentName(const TComponent& form, std::string_view className,
                             const TTakenNames& taken = {});
