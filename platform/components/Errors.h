#pragma once
// The platform's exceptions. Bad input is reported with a reason the user can act on.
#include <stdexcept>
#include <string>

// Raised when one persistent object cannot be copied onto another.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
