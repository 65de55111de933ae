// SPDX-License-Identifier: MIT
#pragma once
#include "platform/components/Component.h"
#include "platform/components/TypeInfo.h"

// A popup menu as a control references it. Menus have no items or display here: the reference is
// kept, streamed by name, and cleared when the menu is destroyed.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
    const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();
};
