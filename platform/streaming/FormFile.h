#pragma once
// Form files on disk: which of the three containers a file is, reading either format into the
// value tree, writing one, and converting between them. Files are written to a temporary file
// beside the target and renamed over it, so a failed write leaves the old file as it was.
#include "platform/streaming/FormErrors.h"
#include "platform/streaming/FormTree.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TFormFormat { Text, Binary };

// Text starts with object, inherited or inline (after blanks or a UTF-8 byte-order mark); binary
// with TPF0 or the resource header FF 0A 00. Anything else raises "not a form file".
TFormFormat DetectFormFormat(const std::vector<std::uint8_t>& data, const std::string& fileName);

TFormObject ReadFormData(const std::vector<std::uint8_t>& data, const std::string& fileName,
                         TFormFormat* format = nullptr);
std::vector<std::uint8_t> WriteFormData(const TFormObject& root, TFormFormat format);

std::vector<std::uint8_t> ReadFormFileBytes(const std::string& path);
// Raises EFormFileError naming the path when the file cannot be written; the target is then
// unchanged.
void WriteFormFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

TFormObject ReadFormFile(const std::string& path, TFormFormat* format = nullptr);
void WriteFormFile(const std::string& path, const TFormObject& root, TFormFormat format);

// Converts inPath into outPath: to the given format, or else to the other one. Returns the format
// written.
TFormFormat ConvertFormFile(const std::string& inPath, const std::string& outPath,
                            const TFormFormat* target = nullptr);
