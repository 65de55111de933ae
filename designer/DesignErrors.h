// SPDX-License-Identifier: MIT
#pragma once
// A design action that is refused, with the reason a user can act on.
#include "platform/streaming/format/FormErrors.h"

#include <stdexcept>
#include <string>

class EDesignError : public std::runtime_error {
public:
    explicit EDesignError(const std::string& reason, int line = 0)
        : std::runtime_error(reason), FLine(line) {}

    // The line of a form text the reason refers to; 0 for none.
    int Line() const { return FLine; }

private:
    int FLine;
};

// The line of form text that a reading error names; 0 when it names an offset.
inline int FormErrorLine(const EFormFileError& e) {
    return e.Where() == EFormFileError::wLine ? static_cast<int>(e.Position()) : 0;
}
