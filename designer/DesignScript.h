// SPDX-License-Identifier: MIT
#pragma once
// Design scripts: the designer driven without a window, one command a line.
//
//   drop CLASS X Y [W H]   a new component from the palette, top-left corner at (X, Y), in
//                          the container there; it becomes the selection
//   select [NAME...]       components by name; none: the form
//   move DX DY             the selected controls
//   bounds L T W H         of the selected controls
//   set PATH VALUE         VALUE in the form text's syntax: set Caption 'Go', set Font.Style
//                          [fsBold], set OnBtnTopClick GoUp
//   glyph PATH FILE        a BMP or PNG into a bitmap property
//   clear PATH             empties a bitmap property
//   delete | cut | copy | paste
//   undo | redo
//   save FILE [--text|--binary]
//   select-all             every control the form holds, and the non-visual components
//   align left|right|top|bottom|hcenter|vcenter
//                          the selected controls to the first selected
//   align parent-hcenter|parent-vcenter
//                          centred in their parent, as a group
//   size width|height smallest|largest|first
//   space across|down      equal gaps, the outermost two staying
//   front | back           on top of (or below) their siblings, in the saved file too
//   grid N                 grid size, 4 to 32 pixels
//   slot top|left|center|right|bottom [glyph FILE | clear] [letter CHAR|none]
//                          the glyph editor on the one selected five-way button: the slot's
//                          glyph and its letter of the caption, as one undo step
//
// Coordinates are exact form pixels (no grid). '#' starts a comment at the start of a line or
// after a blank, unless a character code (#13) follows it; words compare case-insensitively.
// Relative FILEs are taken from the script's folder. A save keeps the form as it is at its line;
// the caller writes the files once the whole script has run. A UTF-8 byte-order mark may start
// the script.
#include "designer/DesignSession.h"
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// "FILE:LINE: REASON", with the bytes that are not printable escaped as form file errors show
// them (\x1B), so that a script cannot cut or colour the message.
class EDesignScriptError : public std::runtime_error {
public:
    EDesignScriptError(const std::string& fileName, std::size_t line, const std::string& reason)
        : std::runtime_error(EscapeUnprintable(fileName) + ":" + std::to_string(line) + ": " +
                             EscapeUnprintable(reason)),
          FLine(line), FReason(EscapeUnprintable(reason)) {}

    std::size_t Line() const { return FLine; }
    const std::string& Reason() const { return FReason; }

private:
    std::size_t FLine;
    std::string FReason;
};

// The script in a file, read as form files are read: at most MaxInputFileBytes (platform/files),
// and refused as soon as its first bytes show binary data (a NUL) rather than text. "-" reads
// standard input. Raises EFileError naming the file, escaped as above.
std::string ReadDesignScript(const std::string& path);

// Checks every line of the script, then runs them on the session. Raises EDesignScriptError at
// the first bad line: before any line has run when the line is no command (unknown, wrong
// arguments, a paste before any copy), else after the lines before it, whose work the session
// then holds. Returns the saves, in order, for the caller to write.
std::vector<TFormFileBytes> RunDesignScript(TDesignSession& session, const std::string& text,
                                            const std::string& fileName);
