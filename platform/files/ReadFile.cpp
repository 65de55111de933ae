// SPDX-License-Identifier: MIT
#include "platform/files/ReadFile.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string ByteCountText(std::uint64_t bytes) {
    constexpr std::uint64_t mib = 1u << 20;
    return bytes % mib == 0 ? std::to_string(bytes / mib) + " MiB"
                            : std::to_string(bytes) + " bytes";
}

} // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit,
                                        const TFileStartCheck& check) {
    const std::string name = ReadingName(path);
    if (path.empty()) throw EFileError(name, "an empty file name names no file");
    // Standard input stays open for whoever reads it next.
    const TFileDescriptor opened(
        IsStandardStream(path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    const int fd = IsStandardStream(path) ? STDIN_FILENO : opened.Get();
    if (fd < 0) throw EFileError::System(name, "cannot open", errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) throw EFileError::System(name, "cannot read", errno);
    if (S_ISDIR(st.st_mode)) throw EFileError(name, "is a directory");
    const bool regular = S_ISREG(st.st_mode);
    if (regular && static_cast<std::uint64_t>(st.st_size) > limit)
        throw EFileError(name, "file of " + std::to_string(st.st_size) +
                                   " bytes is larger than the limit of " + ByteCountText(limit));

    std::vector<std::uint8_t> bytes;
    bool seenEnough = !check;
    try {
        // A regular file says its size (a file of /proc says 0 and is read on as a stream).
        if (regular) bytes.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t chunk[kChunk];
        for (;;) {
            // One byte past the limit tells a file that is too large from one that just fits.
            const std::size_t room = limit - bytes.size();
            const ssize_t n = ::read(fd, chunk, room < kChunk ? room + 1 : kChunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw EFileError::System(name, "cannot read", errno);
            if (n == 0) break;
            // Growing by doubling, but never far past the limit.
            const std::size_t size = bytes.size() + static_cast<std::size_t>(n);
            if (size > bytes.capacity())
                bytes.reserve(std::max(size, std::min(2 * bytes.capacity(), limit + 1)));
            bytes.insert(bytes.end(), chunk, chunk + n);
            if (bytes.size() > limit)
                throw EFileError(name, "is larger than the limit of " + ByteCountText(limit));
            if (!seenEnough) seenEnough = check(bytes, false);
        }
    } catch (const std::bad_alloc&) {
        throw EFileError(name, "out of memory while reading it");
    }
    if (!seenEnough) check(bytes, true);
    return bytes;
}
