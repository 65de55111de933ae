// SPDX-License-Identifier: MIT
#include "control/Register.h"

#include "control/KvZarnButton.h"
#include "platform/components/ClassRegistry.h"

// Hands the button's class info to the designer's registry for one page.
void KvZarnButton::Register() {
    RegisterComponents("My Compo", {&TKvZarnButton::StaticClassInfo()});
}
