// SPDX-License-Identifier: MIT
#include "platform/gdi/Handles.h"

#include <array>

namespace {

using TDeleter = bool (*)(HGDIOBJ);

// One entry for each value of the handle's 4-bit kind field.
std::array<TDeleter, 16>& Deleters() {
    static std::array<TDeleter, 16> deleters{};
    return deleters;
}

} // namespace

bool DeleteObject(HGDIOBJ object) {
    const TDeleter deleter = Deleters()[static_cast<std::size_t>(HandleKindOf(object))];
    return deleter && deleter(object);
}

void SetObjectDeleter(THandleKind kind, bool (*deleter)(HGDIOBJ)) {
    Deleters()[static_cast<std::size_t>(kind)] = deleter;
}
