// SPDX-License-Identifier: MIT
#include "platform/controls/PopupMenu.h"

// Defines the menu's class information once, on first use, with a factory that can create it.
const TClassInfo& TPopupMenu::StaticClassInfo() {
    static const TClassInfo& info = TClassInfo::Define("TPopupMenu", &TComponent::StaticClassInfo(),
                                                       ComponentFactory<TPopupMenu>());
    return info;
}
