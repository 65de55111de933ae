#pragma once
// The window host: a form shown in an SDL2 window. The window's pointer input goes to the
// form's mouse entry points, exposure repaints the form, and after every event what became due
// is painted and the form's surface is shown.
#include "hosts/HostForm.h"

#include <stdexcept>
#include <string>

// No window can be had: no display, or SDL cannot start or open one.
class EWindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the environment names an X or Wayland display.
bool DisplayNamed();

// Shows the form in a window of its client size, titled with its caption, until the window is
// closed (or SIGINT / SIGTERM arrive). Raises EWindowUnavailable before anything is shown.
void ShowFormInWindow(THostForm& form);
