// SPDX-License-Identifier: MIT
#pragma once
// What a designer reads from a module file, as text, without loading the module: whether its
// digest holds, description, package flags, required packages, contained units with their flags,
// build options, version information, palette bitmaps and icons, and the list of resources.
#include <cstdint>
#include <span>
#include <string>

// Raises EModuleError (file, offset, reason) for a file that is not a module or whose resources
// are damaged.
std::string DescribePackageFile(const std::string& path);
// The same for a module's bytes; file names the module in the text and in errors.
std::string DescribePackage(std::span<const std::uint8_t> bytes, const std::string& file);
// What the resources say (the text after the file and digest lines), without the digest, which
// reads every byte of the file.
std::string DescribePackageResources(std::span<const std::uint8_t> bytes, const std::string& file);
