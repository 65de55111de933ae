// SPDX-License-Identifier: MIT
#include "platform/controls/SizeConstraints.h"

#include <algorithm>

// Keeps four size limits consistent with each other and clamps proposed sizes to them. A setter
// turns a negative value into 0, stops if nothing changed, moves the opposite limit if the two
// would cross, and then reports through OnChange. Assign copies the limits as they are and reports
// once.
const TClassInfo& TSizeConstraints::StaticClassInfo() {
    static const TClassInfo& info = []() -> const TClassInfo& {
        using namespace published;
        using T = TSizeConstraints;
        TClassInfo& c = TClassInfo::Define("TSizeConstraints", nullptr);
        c.Publish(Integer<T>("MaxHeight", &T::MaxHeight, &T::SetMaxHeight, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MaxWidth", &T::MaxWidth, &T::SetMaxWidth, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MinHeight", &T::MinHeight, &T::SetMinHeight, "TConstraintSize"))
            .WithDefault(0);
        c.Publish(Integer<T>("MinWidth", &T::MinWidth, &T::SetMinWidth, "TConstraintSize"))
            .WithDefault(0);
        return c;
    }();
    return info;
}

void TSizeConstraints::SetMaxHeight(int value) {
    value = std::max(value, 0);
    if (value == FMaxHeight) return;
    FMaxHeight = value;
    // A maximum of 0 is no limit and leaves the minimum alone. Otherwise the value set last wins:
    // with a minimum of 50, a maximum of 30 lowers the minimum to 30.
    if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMinHeight = FMaxHeight;
    Change();
}

void TSizeConstraints::SetMaxWidth(int value) {
    value = std::max(value, 0);
    if (value == FMaxWidth) return;
    FMaxWidth = value;
    if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMinWidth = FMaxWidth;
    Change();
}

void TSizeConstraints::SetMinHeight(int value) {
    value = std::max(value, 0);
    if (value == FMinHeight) return;
    FMinHeight = value;
    if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
    Change();
}

void TSizeConstraints::SetMinWidth(int value) {
    value = std::max(value, 0);
    if (value == FMinWidth) return;
    FMinWidth = value;
    if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
    Change();
}

void TSizeConstraints::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TSizeConstraints*>(source);
    if (!other) {
        // Null or a source of another type is left to the base class.
        TPersistent::Assign(source);
        return;
    }
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    // Reports even when the copied limits equal the old ones, unlike the setters.
    Change();
}

int TSizeConstraints::ConstrainWidth(int width) const {
    if (FMaxWidth > 0) width = std::min(width, FMaxWidth);
    // With limits 20 and 100, 150 gives 100 and 5 gives 20; without any limits a negative width
    // still becomes 0.
    return std::max(width, FMinWidth);
}

int TSizeConstraints::ConstrainHeight(int height) const {
    if (FMaxHeight > 0) height = std::min(height, FMaxHeight);
    return std::max(height, FMinHeight);
}

void TSizeConstraints::Change() {
    if (OnChange.Assigned()) OnChange(this);
}
