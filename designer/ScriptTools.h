// SPDX-License-Identifier: MIT
#pragma once
// The design script's commands for the designer's tools (DesignScript.h lists them): each one a
// session call, its words checked here before any line runs.
#include "designer/DesignSession.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A tool command read from its words: the session call it makes, or what its usage is.
struct TToolCommand {
    std::string Usage;                                  // empty when the words fit
    std::function<TDesignResult(TDesignSession&)> Call; // the session's part, when it fits
};

// Nothing for a command that is no tool's. Relative files are taken from folder.
std::optional<TToolCommand> ReadToolCommand(const std::string& command,
                                            const std::vector<std::string>& args,
                                            const std::string& folder);
