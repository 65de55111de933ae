// SPDX-License-Identifier: MIT
#pragma once
// Errors of form files: which file, where in it (a line of a text form, a byte offset of a binary
// one) and why. Names and values from a file may hold any bytes: the reason and the message show
// the bytes that are not printable escaped (\x00), so that a NUL or a line end in a name cannot
// cut or break the message.
#include "platform/files/FileDataError.h"

#include <cstddef>
#include <string>

// Control characters, DEL and bytes that are not part of a UTF-8 character as \xHH.
std::string EscapeUnprintable(const std::string& text);

class EFormFileError : public EFileDataError {
public:
    EFormFileError(const std::string& fileName, TWhere where, std::size_t position,
                   const std::string& reason)
        : EFileDataError(EscapeUnprintable(fileName), fileName, where, position,
                         EscapeUnprintable(reason)) {}

    static EFormFileError AtLine(const std::string& fileName, std::size_t line,
                                 const std::string& reason) {
        return EFormFileError(fileName, wLine, line, reason);
    }
    static EFormFileError AtOffset(const std::string& fileName, std::size_t offset,
                                   const std::string& reason) {
        return EFormFileError(fileName, wOffset, offset, reason);
    }
};

// Raises a writer's refusal of an item that would not read back. It names no file: the caller
// that knows the output names it.
[[noreturn]] void RefuseFormItem(const std::string& reason);
