// SPDX-License-Identifier: MIT
#pragma once
// The names whose components a strict check that drops what it has read must keep: those a
// property of the file may name (its identifier values), and those given to more than one
// component (by its object or a Name property), which the later one must find taken.
#include "platform/streaming/format/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Names as their hashes, any ASCII case alike: two names of one hash keep more, never less.
class TNamesToKeep {
public:
    // The names of a form file, read as the readers read it: its syntax errors are raised here.
    static TNamesToKeep Of(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

    // Whether a component of that name is to be kept.
    bool Keeps(std::string_view name) const;
    // Whether the object or a Name property gives a name to keep.
    bool KeepsAny(const TFormObject& object) const;

private:
    std::vector<std::size_t> FHashes; // sorted, each once
};
