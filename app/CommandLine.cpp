// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>

namespace {

// The help of a command: its usage line as the overview gives it, what it does, then each
// argument and option with its sentence.
class THelpFormatter : public CLI::Formatter {
public:
    static constexpr std::size_t kLineWidth = 79;

    explicit THelpFormatter(const TCommandInfo& command) : FCommand(command) {
        label("REQUIRED", "(required)");
        column_width(28);
    }

    std::string make_help(const CLI::App* app, std::string,
                          CLI::AppFormatMode mode) const override {
        return "usage: zarnbutton " + std::string(FCommand.Usage) + "\n\n" + FCommand.Summary +
               "\n" + make_positionals(app) + make_groups(app, mode);
    }

    // The value's name and whether it is required; what excludes what, the sentence says.
    std::string make_option_opts(const CLI::Option* option) const override {
        std::string out;
        if (!option->get_type_name().empty()) out += " " + option->get_type_name();
        if (option->get_required()) out += " " + get_label("REQUIRED");
        return out;
    }

    // The sentence in lines that end before the 80th column; CLI11 indents each under the first.
    std::string make_option_desc(const CLI::Option* option) const override {
        const std::size_t room = kLineWidth - get_column_width();
        std::string out, line;
        std::istringstream words(option->get_description());
        for (std::string word; words >> word;) {
            if (!line.empty() && line.size() + 1 + word.size() > room) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        return out + line;
    }

private:
    const TCommandInfo& FCommand;
};

CLI::Validator WholeNumber(std::optional<int> minimum) {
    return CLI::Validator(
        [minimum](std::string& text) -> std::string {
            const std::optional<int> n = ParseWholeNumber(text);
            if (n && (!minimum || *n >= *minimum)) return {};
            const std::string from = minimum ? " from " + std::to_string(*minimum) + " up" : "";
            return "takes a whole number" + from + ", not '" + text + "'";
        },
        "", "whole number");
}

} // namespace

struct TCommandLine::TState {
    explicit TState(const TCommandInfo& command) : Command(command), App(command.Summary) {
        App.name(std::string("zarnbutton ") + command.Name);
        App.formatter(std::make_shared<THelpFormatter>(command));
        App.set_help_flag("-h,--help", "Tells what the command and each option do, and exits.");
    }

    // An option of one value: given again, the last value counts, as in most commands.
    template <typename TValue>
    CLI::Option* Single(const char* names, TValue& value, const char* help) {
        return App.add_option(names, value, help)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }

    const TCommandInfo& Command;
    CLI::App App;
};

TCommandLine::TCommandLine(const TCommandInfo& command)
    : FState(std::make_unique<TState>(command)) {}

TCommandLine::~TCommandLine() = default;

void TCommandLine::Argument(const char* name, std::string& value, const char* help) {
    FState->App.add_option(name, value, help)->required()->type_name("");
}

void TCommandLine::OptionalArgument(const char* name, std::string& value, const char* help) {
    FState->App.add_option(name, value, help)->type_name("");
}

void TCommandLine::Arguments(const char* name, std::vector<std::string>& values, const char* help) {
    FState->App.add_option(name, values, help)->type_name("");
}

void TCommandLine::Option(const char* names, const char* valueName, std::string& value,
                          const char* help) {
    FState->Single(names, value, help)->type_name(valueName);
}

void TCommandLine::RequiredOption(const char* names, const char* valueName, std::string& value,
                                  const char* help) {
    FState->Single(names, value, help)->type_name(valueName)->required();
}

void TCommandLine::RepeatedOption(const char* names, const char* valueName,
                                  std::vector<std::string>& values, const char* help) {
    FState->App.add_option(names, values, help)
        ->type_name(valueName)
        ->allow_extra_args(false)
        ->take_all();
}

void TCommandLine::NumberOption(const char* names, const char* valueName, int& value,
                                std::optional<int> minimum, bool required, const char* help) {
    FState->Single(names, value, help)
        ->type_name(valueName)
        ->check(WholeNumber(minimum))
        ->required(required);
}

void TCommandLine::ChoiceOption(const char* names, std::string& value,
                                const std::vector<std::string>& choices, bool required,
                                const char* help) {
    CLI::Option* option = FState->Single(names, value, help)
                              ->type_name(CLI::detail::join(choices, "|"))
                              ->check(CLI::IsMember(choices).description(""));
    option->required(required);
}

void TCommandLine::Flag(const char* names, bool& value, const char* help) {
    FState->App.add_flag(names, value, help);
}

void TCommandLine::Exclusive(const char* first, const char* second) {
    FState->App.get_option(first)->excludes(FState->App.get_option(second));
}

std::optional<int> TCommandLine::Parse(const TCommandArgs& args) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        FState->App.parse(reversed);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        std::fputs(FState->App.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }
}

bool TCommandLine::Given(const char* name) const {
    return FState->App.get_option(name)->count() > 0;
}

int TCommandLine::UsageError(const std::string& reason) const {
    return CommandUsageError(FState->Command.Name, FState->Command.Usage, reason);
}
