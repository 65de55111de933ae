// SPDX-License-Identifier: MIT
#pragma once
// Scripted pointer input for the headless host: one command a line, coordinates in the form's
// client area.
//
//   move X Y
//   down left|middle|right X Y
//   up left|middle|right X Y
//   dblclick X Y        a whole left double click at one point
//   leave               the pointer leaves the window
//   paint               the window is exposed: everything is repainted
//
// '#' starts a comment that runs to the end of the line; blank lines are skipped. Words compare
// case-insensitively, as names do in form files.
#include "platform/controls/Controls.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

enum class TScriptCommand { Move, Down, Up, DoubleClick, Leave, Paint };

struct TScriptEvent {
    TScriptCommand Command = TScriptCommand::Move;
    TMouseButton Button = mbLeft; // Down and Up; DoubleClick is always left
    int X = 0;
    int Y = 0;
    std::size_t Line = 0; // 1-based line of the script it came from

    friend bool operator==(const TScriptEvent&, const TScriptEvent&) = default;
};

// "FILE:LINE: REASON".
class EEventScriptError : public std::runtime_error {
public:
    EEventScriptError(const std::string& fileName, std::size_t line, const std::string& reason)
        : std::runtime_error(fileName + ":" + std::to_string(line) + ": " + reason),
          FFileName(fileName), FLine(line), FReason(reason) {}

    const std::string& FileName() const { return FFileName; }
    std::size_t Line() const { return FLine; }
    const std::string& Reason() const { return FReason; }

private:
    std::string FFileName;
    std::size_t FLine;
    std::string FReason;
};

// Raises EEventScriptError at the first bad line; nothing is returned then.
std::vector<TScriptEvent> ParseEventScript(const std::string& text, const std::string& fileName);
// The script in a file of at most MaxInputFileBytes (platform/files); "-" reads standard input.
// Raises EFileError (a std::runtime_error) naming the file when it cannot be read: missing, a
// directory, too large.
std::vector<TScriptEvent> ReadEventScript(const std::string& path);
