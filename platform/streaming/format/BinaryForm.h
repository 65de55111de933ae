// SPDX-License-Identifier: MIT
#pragma once
// The binary form format: the signature "TPF0" and one object with its properties and children.
// The reader also takes the resource-wrapped container that designers save (FF 0A 00, the
// resource name, memory flags, a 32-bit size, then the TPF0 stream); the writer writes plain
// TPF0, or the container of the file the tree was read from.
#include "platform/streaming/format/FormErrors.h"
#include "platform/streaming/format/FormSink.h"
#include "platform/streaming/format/FormTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Raises EFormFileError naming fileName and the byte offset of the fault. Every object and
// property of the tree is spelled as the file has it (TFormSpelling).
TFormObject ReadBinaryForm(const std::uint8_t* data, std::size_t size, const std::string& fileName);
TFormObject ReadBinaryForm(const std::vector<std::uint8_t>& data, const std::string& fileName);
// The same, one item at a time; on an error the sink has had the items before it.
void ReadBinaryForm(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                    TFormSink& sink);

// What the bytes of one property say; nothing when they are not exactly one.
std::optional<TFormProperty> ReadBinaryFormProperty(std::string_view bytes);
// What the bytes of one object's header say, without properties or children; nothing when they
// are not exactly one.
std::optional<TFormObject> ReadBinaryFormHeader(std::string_view bytes);

// Kept: items of a binary file that still read as they are go back as their bytes, in the
// file's container. Canonical: plain TPF0; integers take the smallest type that holds them. Raises
// EFormFileError for what the format cannot hold (a name longer than 255 bytes, data longer than 4
// GiB).
std::vector<std::uint8_t> WriteBinaryForm(const TFormObject& root,
                                          TFormLayout layout = TFormLayout::Kept);
// The same, one item at a time.
std::unique_ptr<TFormWriter> NewBinaryFormWriter(TFormLayout layout);
