// SPDX-License-Identifier: MIT
#pragma once
// How much larger than at 96 dpi the designer's window draws: what was asked for (--scale), or
// else the desktop's setting (GDK_SCALE, else QT_SCALE_FACTOR), else 1; from 1 to 4.
float DisplayScale(float asked);
