// SPDX-License-Identifier: MIT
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
// Keywords, names and identifiers compare case-insensitively; CRLF or LF. Quoted characters are
// UTF-8 in a form that starts with a byte-order mark (which is skipped) and in a Lazarus form (a
// .lfm file, or a root with an LCLVersion), otherwise one byte each.
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormSink.h"
#include "platform/streaming/format/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Raises EFormFileError naming fileName and the line of the fault. Every object and property
// of the tree is spelled as the text has it (TFormSpelling).
TFormObject ReadTextForm(std::string text, const std::string& fileName);
// The same, one item at a time; on an error the sink has had the items before it.
void ReadTextForm(std::string text, const std::string& fileName, TFormSink& sink);

// What the text of one property says; nothing when it is not exactly one.
std::optional<TFormProperty> ReadTextFormProperty(std::string_view text, bool utf8);
// What the text of one object's header line says, without properties or children; nothing when
// it is not exactly one.
std::optional<TFormObject> ReadTextFormHeader(std::string_view text);

// Kept: items whose text spelling still reads as they are go back as spelled; the rest are
// written anew in the file's line ends, indent and encoding, in place of what they replace.
// Canonical: two spaces of indent a level, CRLF line ends, 64 hex digits a line of binary data,
// strings of more than 64 characters cut into '+'-joined pieces, #n for characters that are not
// printable ASCII. Raises EFormFileError for what text cannot hold (a name that is not an
// identifier, a float that is not finite).
std::string WriteTextForm(const TFormObject& root, TFormLayout layout = TFormLayout::Kept);
// The same, one item at a time.
std::unique_ptr<TFormWriter> NewTextFormWriter(TFormLayout layout);

// The value of a property as WriteTextForm writes it after "Name = " at the left margin (lists,
// collections and binary data over several lines). Raises EFormFileError, naming the property,
// for what text cannot hold.
std::string WriteTextFormValue(const TFormValue& value, const std::string& property);
