// SPDX-License-Identifier: MIT
#pragma once
// Whether a form file loads strictly, for a command that goes on to do something else with the
// file (convert it): the strict load's answer without the loaded form. It holds one object of
// the file at a time, with those that others name: its memory follows the file's size, not that
// of the form the file makes.
#include "platform/controls/Forms.h"

#include <cstdint>
#include <string>
#include <vector>

// Raises the EFormFileError that LoadFormFromBytes(form, bytes, fileName, {.Strict = true}) raises
// for a form without an owner (the same file, line or offset and reason), nothing where that load
// takes the file. form, which is left as it is, answers the method names of the file's events.
void CheckFormStrictly(const TForm& form, const std::vector<std::uint8_t>& bytes,
                       const std::string& fileName);
