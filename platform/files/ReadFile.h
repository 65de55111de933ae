// SPDX-License-Identifier: MIT
#pragma once
// Reading a whole file into memory with a cap on its size, so that a wrong path (a device, an
// endless pipe, a disk image) is refused instead of filling memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The most read of an input file: form files, event scripts, pictures.
inline constexpr std::size_t MaxInputFileBytes = std::size_t{256} << 20;

// Sees the bytes read so far (complete: the whole file) and returns true once it has seen enough
// of them; it may raise to stop the reading, so that a file whose first bytes show it is of the
// wrong kind is never read to its end.
using TFileStartCheck = std::function<bool(std::span<const std::uint8_t> start, bool complete)>;

// The whole file; "-" reads standard input to its end. Raises EFileError naming the file (see
// ReadingName) when it cannot be opened or read, is a directory, holds more than limit bytes (a
// regular file is refused before it is read, anything else once the limit is passed), or when
// memory runs out; whatever check raises goes through unchanged.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit,
                                        const TFileStartCheck& check = nullptr);
