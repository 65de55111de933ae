// SPDX-License-Identifier: MIT
#pragma once
// The platform's exceptions. Bad input is reported with a reason the user can act on.
#include <stdexcept>
#include <string>

// Raised when one persistent object cannot be copied onto another.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised for a property that does not exist, does not fit the value, or is applied to an object
// of another class.
class EPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a class name is not registered.
class EClassNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised for a component name that is not an identifier or is already taken within its owner.
// Message is the whole text: what() ends at a NUL that a name read from a file may hold.
class EComponentError : public std::runtime_error {
public:
    // message: the whole text, NUL bytes and all.
    explicit EComponentError(const std::string& message)
        : std::runtime_error(message), FMessage(message) {}
    // The whole text, also past a NUL at which what() ends.
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};
