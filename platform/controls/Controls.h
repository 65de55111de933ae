// SPDX-License-Identifier: MIT
#pragma once
// The controls module: TControl (Control.h) and what controls share (ControlTypes.h), the size
// constraints, the parent TWinControl, the graphic control, the self-painting parent and the
// popup menu reference, one header each. The form, the root parent, is in Forms.h.
#include "platform/controls/Control.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/controls/WinControl.h"
