#pragma once
// The binary form format: the signature "TPF0" and one object with its properties and children.
// The reader also takes the resource-wrapped container that designers save (FF 0A 00, the
// resource name, memory flags, a 32-bit size, then the TPF0 stream); the writer writes plain TPF0.
#include "platform/streaming/FormErrors.h"
#include "platform/streaming/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Raises EFormFileError naming fileName and the byte offset of the fault.
TFormObject ReadBinaryForm(const std::uint8_t* data, std::size_t size, const std::string& fileName);
TFormObject ReadBinaryForm(const std::vector<std::uint8_t>& data, const std::string& fileName);

// Integers take the smallest type that holds them. Raises EFormFileError for what the format
// cannot hold (a name longer than 255 bytes, data longer than 4 GiB).
std::vector<std::uint8_t> WriteBinaryForm(const TFormObject& root);
