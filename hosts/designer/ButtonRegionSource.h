#pragma once
// What the regions overlay shows of a ZarnButton: its six regions for the shape, style and
// size the session reports, painted by this program's own copy of the control.
#include "designer/DesignSession.h"

// Answers TKvZarnButton requests (FACE TOP BOTTOM LEFT RIGHT CENTER); nothing for others.
TRegionSource ButtonRegionSource();
