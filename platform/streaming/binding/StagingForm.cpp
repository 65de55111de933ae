// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/StagingForm.h"

TMethod TStagingForm::MethodAddress(std::string_view name) const {
    return FTarget.MethodAddress(name);
}

std::string TStagingForm::MethodName(const TMethod& method) const {
    return FTarget.MethodName(method);
}
