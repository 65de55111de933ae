// SPDX-License-Identifier: MIT
#pragma once
// Component classes of their own for the tests of the class registry and the palette:
// TPaletteItem<N> is "TPaletteItem" followed by N, defined by the test program on first use.
#include "platform/components/Component.h"

#include <string>

template <int N> class TPaletteItem : public TComponent {
public:
    using TComponent::TComponent;
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo& info =
            TClassInfo::Define("TPaletteItem" + std::to_string(N), &TComponent::StaticClassInfo(),
                               ComponentFactory<TPaletteItem>());
        return info;
    }
};
