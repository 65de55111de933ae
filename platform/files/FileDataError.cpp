// SPDX-License-Identifier: MIT
#include "platform/files/FileDataError.h"

namespace {

// Joins name, place and reason, each part before the reason bringing its own ": ", so one left out
// leaves no stray separator: "a.bin", wOffset, 12 and "bad tag" give "a.bin: offset 12: bad tag".
std::string Message(const std::string& shownName, EFileDataError::TWhere where,
                    std::uint64_t position, const std::string& reason) {
    std::string s = shownName.empty() ? std::string() : shownName + ": ";
    if (where == EFileDataError::wLine) s += "line " + std::to_string(position) + ": ";
    if (where == EFileDataError::wOffset) s += "offset " + std::to_string(position) + ": ";
    return s + reason;
}

} // namespace

// The base class is initialised before the members, so Message has read reason before FReason
// moves it away.
EFileDataError::EFileDataError(const std::string& shownName, std::string fileName, TWhere where,
                               std::uint64_t position, std::string reason)
    : std::runtime_error(Message(shownName, where, position, reason)),
      FFileName(std::move(fileName)), FWhere(where), FPosition(position),
      FReason(std::move(reason)) {}
