#pragma once
// Errors of form files: which file, where in it (a line of a text form, a byte offset of a binary
// one) and why.
#include <cstddef>
#include <stdexcept>
#include <string>

class EFormFileError : public std::runtime_error {
public:
    enum TWhere { wNone, wLine, wOffset };

    EFormFileError(const std::string& fileName, TWhere where, std::size_t position,
                   const std::string& reason)
        : std::runtime_error(Format(fileName, where, position, reason)), FFileName(fileName),
          FWhere(where), FPosition(position), FReason(reason) {}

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
        std::string s = fileName.empty() ? std::string() : fileName + ": ";
        if (where == wLine) s += "line " + std::to_string(position) + ": ";
        if (where == wOffset) s += "offset " + std::to_string(position) + ": ";
        return s + reason;
    }

    std::string FFileName;
    TWhere FWhere;
    std::size_t FPosition;
    std::string FReason;
};
