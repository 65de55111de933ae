// SPDX-License-Identifier: MIT
#pragma once
// The property grid's filter: a row shows when its path holds the filter's text (any case), or
// when a row below it does, so that a matching sub-property shows under its class or set.
#include "designer/DesignSession.h"

#include <string>
#include <vector>

// One flag a row, in the rows' order; all true for an empty filter.
std::vector<bool> RowsMatching(const std::vector<TPropertyGridRow>& rows,
                               const std::string& filter);
