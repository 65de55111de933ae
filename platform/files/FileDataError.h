// SPDX-License-Identifier: MIT
#pragma once
// Data in a file that cannot be taken: which file, where in it and why, so that a user can look
// there. The message is "FILE: offset N: REASON" for a byte offset, "FILE: line N: REASON" for a
// line of a text, "FILE: REASON" when the place is not known; without a file name it starts at
// the place.
#include <cstdint>
#include <stdexcept>
#include <string>

// The errors about the data of form files, pictures and modules derive from it, so that a caller
// can take the file, the place and the reason apart from the message.
class EFileDataError : public std::runtime_error {
public:
    // What kind of place Position() is: none known, a line of a text, a byte offset.
    enum TWhere { wNone, wLine, wOffset };

    // An empty fileName leaves the file out of the message; position is not shown for wNone.
    EFileDataError(std::string fileName, TWhere where, std::uint64_t position, std::string reason)
        : EFileDataError(fileName, fileName, where, position, std::move(reason)) {}

    // The file's name as given, which the message may show otherwise (escaped).
    const std::string& FileName() const { return FFileName; }
    // What kind of place Position() is.
    TWhere Where() const { return FWhere; }
    // The line (from 1) or byte offset that Where() names.
    std::uint64_t Position() const { return FPosition; }
    // Why the data cannot be taken: the message without the file and the place.
    const std::string& Reason() const { return FReason; }

protected:
    // shownName: the file's name as the message shows it.
    EFileDataError(const std::string& shownName, std::string fileName, TWhere where,
                   std::uint64_t position, std::string reason);

private:
    std::string FFileName;
    TWhere FWhere;
    std::uint64_t FPosition;
    std::string FReason;
};
