// SPDX-License-Identifier: MIT
#pragma once
// What a package module tells about itself through its resources: the package information
// (flags, required packages, contained units), the build options and the description.
//
// Package information layout (all numbers little-endian):
//   u32 Flags
//   u32 RequiresCount, then per package: u8 NameHash, name, zero byte
//   u32 ContainsCount, then per unit:    u8 UnitFlags, u8 NameHash, name, zero byte
// NameHash is the name's one-byte hash: starting from zero, for each character of the name in
// upper case (ASCII), rotate the hash left by one bit and xor the character in. Names are
// compared without case, hence the upper case; the hash lets a reader notice a damaged name.
#include "platform/packages/ResourceFile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Package flags.
inline constexpr std::uint32_t pfNeverBuild = 0x00000001;
inline constexpr std::uint32_t pfDesignOnly = 0x00000002;
inline constexpr std::uint32_t pfRunOnly = 0x00000004;
inline constexpr std::uint32_t pfModuleTypeMask = 0xC0000000;
inline constexpr std::uint32_t pfExeModule = 0x00000000;
inline constexpr std::uint32_t pfPackageModule = 0x40000000;
inline constexpr std::uint32_t pfLibraryModule = 0x80000000;
inline constexpr std::uint32_t pfProducerMask = 0x0C000000;
inline constexpr std::uint32_t pfOlderProduced = 0x00000000;
inline constexpr std::uint32_t pfNewerProduced = 0x0C000000;

// Unit flags.
inline constexpr std::uint8_t ufMainUnit = 0x01;
inline constexpr std::uint8_t ufPackageUnit = 0x02;
inline constexpr std::uint8_t ufWeakUnit = 0x04;
inline constexpr std::uint8_t ufOrgWeakUnit = 0x08;
inline constexpr std::uint8_t ufImplicitUnit = 0x10;

std::uint8_t PackageNameHash(std::string_view name);

struct TContainedUnit {
    std::string Name;
    std::uint8_t Flags = 0;
};

struct TPackageInfo {
    std::uint32_t Flags = 0;
    std::vector<std::string> Requires;
    std::vector<TContainedUnit> Contains;

    bool IsPackage() const { return (Flags & pfModuleTypeMask) == pfPackageModule; }
    bool IsNewer() const { return (Flags & pfProducerMask) == pfNewerProduced; }
};

TBytes EncodePackageInfo(const TPackageInfo& info);
// Raises EModuleError for a damaged layout, a bad name or a name whose hash does not match.
TPackageInfo DecodePackageInfo(std::span<const std::uint8_t> bytes, const std::string& file,
                               std::uint64_t fileOffset);

// "package module, newer generation, never build, neither design-only nor run-only".
std::string DescribePackageFlags(std::uint32_t flags);
// "main unit, package unit"; "none" for zero.
std::string DescribeUnitFlags(std::uint8_t flags);

// Build options: 28 one-byte settings, three numbers and three strings with a one-byte length,
// then zero padding. Nothing reads their meaning; they are shown as they are.
struct TPackageOptions {
    static constexpr std::size_t kSettings = 28;
    std::array<std::uint8_t, kSettings> Settings{};
    std::array<std::uint32_t, 3> Numbers{};
    std::array<std::string, 3> Strings;
    std::size_t Padding = 0;
};
TPackageOptions DecodePackageOptions(std::span<const std::uint8_t> bytes, const std::string& file,
                                     std::uint64_t fileOffset);

// A description: UTF-16 little-endian text ending in one zero character.
TBytes EncodeDescription(std::string_view text);
std::string DecodeDescription(std::span<const std::uint8_t> bytes, const std::string& file,
                              std::uint64_t fileOffset);
