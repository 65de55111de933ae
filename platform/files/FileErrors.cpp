// SPDX-License-Identifier: MIT
#include "platform/files/FileErrors.h"

#include <cstring>

// Turns paths into the names messages show, with one test for "-" behind both directions, and
// joins name and reason into the error's text.
bool IsStandardStream(const std::string& path) {
    return path == "-";
}

std::string ReadingName(const std::string& path) {
    return IsStandardStream(path) ? "standard input" : path;
}

std::string WritingName(const std::string& path) {
    return IsStandardStream(path) ? "standard output" : path;
}

EFileError::EFileError(const std::string& name, const std::string& reason)
    : std::runtime_error(name.empty() ? reason : name + ": " + reason), FName(name),
      FReason(reason) {}

// what becomes part of Reason(), not only of the message: "cannot open: No such file or directory"
// for ENOENT.
EFileError EFileError::System(const std::string& name, const std::string& what, int error) {
    return EFileError(name, what + ": " + std::strerror(error));
}
