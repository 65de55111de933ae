// SPDX-License-Identifier: MIT
#pragma once
// A module's bytes as they were checked, in a sealed in-memory file that the dynamic loader maps
// instead of the module's file: whatever happens to the file between the check and the load, the
// code that runs is the code whose digest held. The in-memory file is named after the module's
// file, so that the module knows where it came from (ModuleFileName, Modules.h).
#include <cstdint>
#include <span>
#include <string>

// The sealed copy of one module's bytes, which lives as long as the object does.
class TSealedImage {
public:
    // Raises EPackageError naming the file when the copy cannot be made.
    TSealedImage(std::span<const std::uint8_t> bytes, const std::string& file);
    ~TSealedImage();
    TSealedImage(const TSealedImage&) = delete;
    TSealedImage& operator=(const TSealedImage&) = delete;

    // What to give the dynamic loader: /proc/self/fd/N, as long as the image lives.
    const std::string& Path() const { return FPath; }
    // Whether the dynamic loader still holds a module by that name, which the image must then
    // outlive: a new image could get the same descriptor number, and so the same name.
    bool Loaded() const;

private:
    int FFd;
    std::string FPath;
};
