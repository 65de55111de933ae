#pragma once
// The form window: a form shown through the SDL host. The window's pointer input goes to the
// form's mouse entry points, the form's client area follows the window's size, and each frame
// brings on screen only what the form drew.
#include "hosts/HostForm.h"
#include "hosts/sdl/WindowUnavailable.h"

// Shows the form in a window of its client size at its Left and Top (kept on the display),
// titled with its caption, until the window is closed (the window manager, Ctrl+W, Ctrl+Q,
// SIGINT, SIGTERM) or destroyed. Raises EWindowUnavailable before anything is shown.
void ShowFormInWindow(THostForm& form);
