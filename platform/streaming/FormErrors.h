#pragma once
// Errors of form files: which file, where in it (a line of a text form, a byte offset of a binary
// one) and why. Names and values from a file may hold any bytes: the reason and the message show
// the bytes that are not printable escaped (\x00), so that a NUL or a line end in a name cannot
// cut or break the message.
#include <cstddef>
#include <stdexcept>
#include <string>

// Control characters, DEL and bytes that are not part of a UTF-8 character as \xHH.
std::string EscapeUnprintable(const std::string& text);

class EFormFileError : public std::runtime_error {
public:
    enum TWhere { wNone, wLine, wOffset };

    EFormFileError(const std::string& fileName, TWhere where, std::size_t position,
                   const std::string& reason)
        : std::runtime_error(Format(fileName, where, position, EscapeUnprintable(reason))),
          FFileName(fileName), FWhere(where), FPosition(position),
          FReason(EscapeUnprintable(reason)) {}

    static EFormFileError AtLine(const std::string& fileName, std::size_t line,
                                 const std::string& reason) {
        return EFormFileError(fileName, wLine, line, reason);
    }
    static EFormFileError AtOffset(const std::string& fileName, std::size_t offset,
                                   const std::string& reason) {
        return EFormFileError(fileName, wOffset, offset, reason);
    }

    const std::string& FileName() const { return FFileName; }
    TWhere Where() const { return FWhere; }
    // The line (1-based) or byte offset named by Where().
    std::size_t Position() const { return FPosition; }
    const std::string& Reason() const { return FReason; }

private:
    static std::string Format(const std::string& fileName, TWhere where, std::size_t position,
                              const std::string& reason) {
        std::string s = fileName.empty() ? std::string() : EscapeUnprintable(fileName) + ": ";
        if (where == wLine) s += "line " + std::to_string(position) + ": ";
        if (where == wOffset) s += "offset " + std::to_string(position) + ": ";
        return s + reason;
    }

    std::string FFileName;
    TWhere FWhere;
    std::size_t FPosition;
    std::string FReason;
};
