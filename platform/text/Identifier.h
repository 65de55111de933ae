// SPDX-License-Identifier: MIT
#pragma once
// Identifiers as form files and component names have them: a letter or '_', then letters,
// digits and '_'. Letters beyond ASCII come as UTF-8, as newer designers write them
// ("BoxС1" with a Cyrillic С); they compare as they are, only ASCII letters fold case.
#include <cstddef>
#include <string_view>

// The length in bytes of the identifier character at text[at], 0 when there is none there; a
// digit counts only when digits are allowed (after the first character).
std::size_t IdentifierCharLength(std::string_view text, std::size_t at, bool digits);

// Dotted: names joined by dots ("Font.Name", "Form2.PopupMenu1").
bool IsIdentifier(std::string_view text, bool dotted = false);
