/*
 * Composes the message before file and reason are moved from, as the base is initialised before
 * the members.
 */
#include "platform/packages/PackageErrors.h"

EModuleError::EModuleError(std::string file, std::uint64_t offset, std::string reason)
    : std::runtime_error(file + ": offset " + std::to_string(offset) + ": " + reason),
      FFile(std::move(file)), FOffset(offset), FReason(std::move(reason)) {}
