// SPDX-License-Identifier: MIT
#pragma once
// The identifiers of cursors (crDrag), by which the form files name TCursor values.

// Registers them for the type TCursor; idempotent.
void RegisterCursorIdents();
