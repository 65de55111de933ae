// SPDX-License-Identifier: MIT
#pragma once
// The design script's commands for the designer's tools (DesignScript.h lists them): each one a
// session call, its words checked here.
#include "designer/DesignSession.h"

#include <optional>
#include <string>
#include <vector>

// The outcome of the tool command, a usage error as a refusal; nothing for a command that is no
// tool's. Relative files are taken from folder.
std::optional<TDesignResult> RunToolCommand(TDesignSession& session, const std::string& command,
                                            const std::vector<std::string>& args,
                                            const std::string& folder);
