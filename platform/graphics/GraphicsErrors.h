// SPDX-License-Identifier: MIT
#pragma once
// Errors of image files: which file, where in it, and why.
#include "platform/files/FileDataError.h"

#include <cstdint>
#include <stdexcept>
#include <string>

// A picture that cannot be read: "NAME: offset N: REASON".
class EInvalidGraphic : public EFileDataError {
public:
    // offset: where in the file the fault lies, in bytes.
    EInvalidGraphic(std::string fileName, std::uint64_t offset, std::string reason)
        : EFileDataError(std::move(fileName), wOffset, offset, std::move(reason)) {}
};

// A picture that cannot be written or an image operation that cannot be done.
class EGraphicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
