#pragma once
// The text form format, as designers write it:
//
//   object Form1: TForm1
//     Caption = 'Hello'#13#10'world'
//     Font.Style = [fsBold]
//     object Button1: TButton [2]
//       Glyph.Data = {
//         0A0B...}
//     end
//   end
//
// Keywords, names and identifiers compare case-insensitively; CRLF or LF; a UTF-8 byte-order mark
// is skipped (and quoted characters are then read as UTF-8, otherwise as one byte each).
#include "platform/streaming/FormErrors.h"
#include "platform/streaming/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Raises EFormFileError naming fileName and the line of the fault.
TFormObject ReadTextForm(const std::string& text, const std::string& fileName);

// Two spaces of indent a level, CRLF line ends, 64 hex digits a line of binary data, strings of
// more than 64 characters cut into '+'-joined pieces, #n for characters that are not printable
// ASCII. Raises EFormFileError for what text cannot hold (a name that is not an identifier, a
// float that is not finite).
std::string WriteTextForm(const TFormObject& root);

// The value of a property as WriteTextForm writes it after "Name = " at the left margin (lists,
// collections and binary data over several lines). Raises EFormFileError, naming the property,
// for what text cannot hold.
std::string WriteTextFormValue(const TFormValue& value, const std::string& property);
