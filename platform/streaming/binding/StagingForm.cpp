// SPDX-License-Identifier: MIT
#include "platform/streaming/binding/StagingForm.h"

#include "platform/controls/ControlTypes.h"
#include "platform/gdi/Surface.h"

// Looks events up in the target form in both directions, and turns a client size that
// SurfaceSizeError objects to into an EInvalidOperation carrying its reason.
TMethod TStagingForm::MethodAddress(std::string_view name) const {
    return FTarget.MethodAddress(name);
}

std::string TStagingForm::MethodName(const TMethod& method) const {
    return FTarget.MethodName(method);
}

void TStagingForm::Resizing(int width, int height) {
    if (const std::string error = SurfaceSizeError(width, height); !error.empty())
        throw EInvalidOperation("form client size " + error);
}
