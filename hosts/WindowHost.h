// SPDX-License-Identifier: MIT
#pragma once
// The form window: a form shown through the SDL host. The window's pointer input goes to the
// form's mouse entry points, the form's client area follows the window's size, and each frame
// brings on screen only what the form drew.
#include "hosts/FormWindowTarget.h"
#include "hosts/HostForm.h"
#include "hosts/sdl/WindowUnavailable.h"

// Shows the target in a window of the options' client size at their Left and Top (kept on the
// display), titled with their title, until the window is closed (the window manager, Ctrl+W,
// Ctrl+Q, SIGINT, SIGTERM) or destroyed. Raises EWindowUnavailable before anything is shown.
void ShowFormWindow(const TFormWindowOptions& options, TFormWindowTarget& target);
// The same for a form of this program: titled with its caption, of its client size and place.
void ShowFormInWindow(THostForm& form);
