// SPDX-License-Identifier: MIT
#pragma once
// Errors of reading and saving whole files, and the names that files go by in messages.
#include <stdexcept>
#include <string>

// "-" stands for standard input where a file is read and for standard output where one is
// written, as command-line tools take it; a file of that name is reached as "./-".
bool IsStandardStream(const std::string& path);
// The path, or "standard input" and "standard output" for "-".
std::string ReadingName(const std::string& path);
std::string WritingName(const std::string& path);

// A file that cannot be read or written: "NAME: REASON", the reason in the system's own words
// where the system gave one ("cannot write: No space left on device").
class EFileError : public std::runtime_error {
public:
    EFileError(const std::string& name, const std::string& reason);
    // "NAME: WHAT: the system's text for error" ("cannot open: No such file or directory").
    static EFileError System(const std::string& name, const std::string& what, int error);

    const std::string& Name() const { return FName; }
    const std::string& Reason() const { return FReason; }

private:
    std::string FName;
    std::string FReason;
};
