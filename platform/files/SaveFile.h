// SPDX-License-Identifier: MIT
#pragma once
// Saving a whole file the way a user expects of an editor or of cp, without ever leaving half a
// file behind where a whole one was.
#include <cstdint>
#include <span>
#include <string>

// Writes bytes as the file path:
// - a regular file, old or new, is written to a temporary file beside it that is then renamed
//   over it: a failure leaves the old file as it was and no temporary file. The new file keeps
//   the old one's permissions, and its owner and group where this process may give them; a new
//   file gets the permissions the umask leaves of 0666. SIGINT or SIGTERM on the way removes the
//   temporary file too (TemporaryFiles.h).
// - a symbolic link is followed: its target is saved, the link stays.
// - a file that cannot be replaced by renaming is written directly: "-" (standard output), a
//   device, a FIFO, and the links that stand for a process's open files (/dev/stdout, /dev/fd/N).
// - a file the process may not write is refused, as cp refuses it (for root, whom permission
//   bits do not stop, a read-only file is written, as cp writes it).
// Raises EFileError naming the file (see WritingName) with the system's reason.
void SaveFile(const std::string& path, std::span<const std::uint8_t> bytes);

// One file for SaveFiles.
struct TFileToSave {
    std::string Path;                    // as SaveFile takes it
    std::span<const std::uint8_t> Bytes; // the file's whole content, not copied
};

// Saves the files as SaveFile saves each, together: every target is checked, and every regular
// one written beside itself, before any is put in place, so that a file that cannot be saved
// leaves all the targets as they were. Files written directly (standard output, devices) are
// written once the others are ready, before they are renamed into place; the same path given
// twice ends with the later bytes.
void SaveFiles(std::span<const TFileToSave> files);
