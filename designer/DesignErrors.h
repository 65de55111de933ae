// SPDX-License-Identifier: MIT
#pragma once
// A design action that is refused, with the reason a user can act on.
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
