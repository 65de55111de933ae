// SPDX-License-Identifier: MIT
#pragma once
// A command's own arguments and options, parsed with CLI11: each declared with its value and
// a sentence that says what it means, which `--help` (and `-h`) lists. Long options take their
// value as the next argument or after "=" (--zoom=2); "--" ends the options. Only this class's
// source sees CLI11, so that its static objects are made once, not once per command.
#include "app/Command.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCommandLine {
public:
    explicit TCommandLine(const TCommandInfo& command);
    ~TCommandLine();
    TCommandLine(const TCommandLine&) = delete;
    TCommandLine& operator=(const TCommandLine&) = delete;

    // Arguments without a name, taken in the order they are declared.
    void Argument(const char* name, std::string& value, const char* help);
    void OptionalArgument(const char* name, std::string& value, const char* help);
    void Arguments(const char* name, std::vector<std::string>& values, const char* help);

    // names: "-o", "--events" or "-o,--output"; valueName shows what the value is ("FILE").
    void Option(const char* names, const char* valueName, std::string& value, const char* help);
    void RequiredOption(const char* names, const char* valueName, std::string& value,
                        const char* help);
    // Given as often as wanted, each value kept in order.
    void RepeatedOption(const char* names, const char* valueName, std::vector<std::string>& values,
                        const char* help);
    // A whole number, of at least minimum when there is one.
    void NumberOption(const char* names, const char* valueName, int& value,
                      std::optional<int> minimum, bool required, const char* help);
    // One of the choices; required unless it has a default.
    void ChoiceOption(const char* names, std::string& value,
                      const std::vector<std::string>& choices, bool required, const char* help);
    void Flag(const char* names, bool& value, const char* help);
    // The two flags (given by name, "--text") cannot be given together.
    void Exclusive(const char* first, const char* second);

    // Parses the arguments into the values. Nothing when the command is to run; otherwise the
    // exit status to end with: 0 after the help was printed on standard output, 2 after a usage
    // error was printed on standard error.
    std::optional<int> Parse(const TCommandArgs& args);
    // Whether the option (by one of its names) was given, even with an empty value.
    bool Given(const char* name) const;
    // Prints a usage error of the command; returns 2.
    int UsageError(const std::string& reason) const;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
