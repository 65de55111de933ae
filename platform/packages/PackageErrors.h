// SPDX-License-Identifier: MIT
#pragma once
// Errors of module files and packages. A damaged file is reported with its name, the file offset
// where the damage was found and the reason, so that a user can look at the bytes.
#include "platform/files/FileDataError.h"

#include <cstdint>
#include <stdexcept>
#include <string>

class EModuleError : public EFileDataError {
public:
    EModuleError(std::string file, std::uint64_t offset, std::string reason)
        : EFileDataError(std::move(file), wOffset, offset, std::move(reason)) {}
};

// A module whose bytes are not those its builder wrote, or that carries no digest to tell:
// "FILE is damaged: digest mismatch". Offset: the stored digest's.
class EModuleDigestError : public EModuleError {
public:
    EModuleDigestError(std::string file, std::uint64_t offset, std::string reason,
                       std::string message)
        : EModuleError(std::move(file), offset, std::move(reason)), FMessage(std::move(message)) {}

    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A package that cannot be loaded or unloaded: missing requirement, wrong kind of module, a
// module that misses an entry point, a unit table that makes no sense.
class EPackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
