// SPDX-License-Identifier: MIT
#pragma once
// Form files on disk: which of the three containers a file is, reading either format into the
// value tree, writing one, and converting between them. Files are saved as SaveFile saves them
// (platform/files): a failed write leaves the old file as it was. "-" reads standard input and
// writes standard output.
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormSink.h"
#include "platform/streaming/format/FormTree.h"
#include "platform/streaming/format/TextForm.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class TFormFormat { Text, Binary };

// Text starts with object, inherited or inline (after blanks or a UTF-8 byte-order mark); binary
// with TPF0 or the resource header FF 0A 00. Anything else raises "not a form file".
TFormFormat DetectFormFormat(const std::vector<std::uint8_t>& data, const std::string& fileName);
// The same for the first bytes of a file still being read (complete: there are no more):
// nothing while they could still begin either container (blanks so far, a keyword cut short).
std::optional<TFormFormat> DetectFormFormatStart(std::span<const std::uint8_t> start, bool complete,
                                                 const std::string& fileName);

TFormObject ReadFormData(const std::vector<std::uint8_t>& data, const std::string& fileName,
                         TFormFormat* format = nullptr);
// The same, one item at a time; the data is let go of as soon as the reader has its own.
void ReadFormData(std::vector<std::uint8_t>&& data, const std::string& fileName, TFormSink& sink);
// The same for data that stays the caller's.
void ReadFormData(const std::vector<std::uint8_t>& data, const std::string& fileName,
                  TFormSink& sink);
// Keeps what the tree spells in that format as it was, unless the layout is canonical.
std::vector<std::uint8_t> WriteFormData(const TFormObject& root, TFormFormat format,
                                        TFormLayout layout = TFormLayout::Kept);

// The bytes of a form file, read up to MaxInputFileBytes (platform/files). What does not begin
// like a form file is refused as soon as its first bytes are in, so a device or a stream of
// other data is never read to its end. Raises EFormFileError naming the file.
std::vector<std::uint8_t> ReadFormFileBytes(const std::string& path);
// Raises EFormFileError naming the path with the system's reason when the file cannot be
// written, and naming the limit when the bytes are more than MaxInputFileBytes, which no reader
// would take back; the target is then unchanged.
void WriteFormFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// One file for WriteFormFilesBytes.
struct TFormFileBytes {
    std::string Path;                // as WriteFormFileBytes takes it
    std::vector<std::uint8_t> Bytes; // the file's whole content
};
// The files as WriteFormFileBytes writes each, together as SaveFiles (platform/files) saves
// them: when one cannot be written, or is too large to read back, every target is unchanged.
void WriteFormFilesBytes(const std::vector<TFormFileBytes>& files);

TFormObject ReadFormFile(const std::string& path, TFormFormat* format = nullptr);
// The tree as WriteFormData gives it, written as WriteFormFileBytes writes; an error names the
// path.
void WriteFormFile(const std::string& path, const TFormObject& root, TFormFormat format,
                   TFormLayout layout = TFormLayout::Kept);

// The format a conversion of a source file writes: target when given, else the other one.
TFormFormat ConversionFormat(TFormFormat source, const TFormFormat* target);
// Converts inPath into outPath, to the format ConversionFormat gives. Returns the format
// written. To its own format a file comes back byte for byte, unless the layout is canonical.
TFormFormat ConvertFormFile(const std::string& inPath, const std::string& outPath,
                            const TFormFormat* target = nullptr,
                            TFormLayout layout = TFormLayout::Kept);
// The same for the bytes already read from inPath.
TFormFormat ConvertFormFile(std::vector<std::uint8_t>&& in, const std::string& inPath,
                            const std::string& outPath, const TFormFormat* target = nullptr,
                            TFormLayout layout = TFormLayout::Kept);
