// SPDX-License-Identifier: MIT
#pragma once
// The windows of the command, from the window module (hosts/WindowModule.h), which is loaded on
// the first call only: a command that opens no window loads neither SDL nor X11.
#include "hosts/HostForm.h"
#include "hosts/WindowModule.h"
#include "hosts/sdl/WindowUnavailable.h"

// The loaded module. Raises EWindowUnavailable, before loading anything, when the environment
// names no display, and when the module is not installed or is not one of this program.
const TWindowModule& WindowModule();
// Shows the form through the module's form window, as ShowFormInWindow does.
void ShowInWindow(THostForm& form);
