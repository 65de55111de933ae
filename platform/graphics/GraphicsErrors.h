#pragma once
// Errors of image files: which file, where in it, and why.
#include <cstddef>
#include <stdexcept>
#include <string>

// A picture that cannot be read: "NAME: offset N: REASON".
class EInvalidGraphic : public std::runtime_error {
public:
    EInvalidGraphic(const std::string& fileName, std::size_t offset, const std::string& reason)
        : std::runtime_error(fileName + ": offset " + std::to_string(offset) + ": " + reason),
          FFileName(fileName), FOffset(offset), FReason(reason) {}

    const std::string& FileName() const { return FFileName; }
    std::size_t Offset() const { return FOffset; }
    const std::string& Reason() const { return FReason; }

private:
    std::string FFileName;
    std::size_t FOffset;
    std::string FReason;
};

// A picture that cannot be written or an image operation that cannot be done.
class EGraphicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
