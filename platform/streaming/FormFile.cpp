/*
 * Moves form trees between disk and memory. On the way in, a file is read whole, its first bytes
 * choose the binary or the text parser, and the caller can learn which it was. On the way out, the
 * tree becomes bytes completely before the disk is touched, and those go to a temporary file that
 * is renamed over the target. Conversion joins the two ways through one tree. No state is kept
 * between calls, and failed file operations are raised as EFormFileError with the path.
 */
#include "platform/streaming/FormFile.h"

#include "platform/streaming/BinaryForm.h"
#include "platform/streaming/TextForm.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void FailFile(const std::string& path, const std::string& reason) {
    throw EFormFileError(path, EFormFileError::wNone, 0, reason);
}

// The word must be given in lower case: setting bit 0x20 folds only the data, so 'O' (4F) matches
// 'o' (6F). The caller keeps at within data.size(), or the unsigned subtraction would wrap.
bool StartsWithKeyword(const std::vector<std::uint8_t>& data, std::size_t at, const char* word) {
    const std::size_t n = std::strlen(word);
    if (data.size() - at < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((data[at + i] | 0x20) != word[i]) return false;
    if (data.size() - at == n) return true;
    // A blank or the end of the data must follow, so "objects" does not pass for "object".
    const std::uint8_t next = data[at + n];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n';
}

// Errors of the format layers carry no file name; name the file they came from.
[[noreturn]] void Rethrow(const EFormFileError& e, const std::string& path) {
    throw EFormFileError(path, e.Where(), e.Position(), e.Reason());
}

} // namespace

TFormFormat DetectFormFormat(const std::vector<std::uint8_t>& data, const std::string& fileName) {
    if (data.size() >= 4 && std::memcmp(data.data(), "TPF0", 4) == 0) return TFormFormat::Binary;
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0x0A && data[2] == 0x00)
        return TFormFormat::Binary;
    std::size_t at = 0;
    if (data.size() >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) at = 3;
    while (at < data.size() &&
           (data[at] == ' ' || data[at] == '\t' || data[at] == '\r' || data[at] == '\n'))
        ++at;
    if (StartsWithKeyword(data, at, "object") || StartsWithKeyword(data, at, "inherited") ||
        StartsWithKeyword(data, at, "inline"))
        return TFormFormat::Text;
    throw EFormFileError::AtOffset(fileName, 0, "not a form file");
}

TFormObject ReadFormData(const std::vector<std::uint8_t>& data, const std::string& fileName,
                         TFormFormat* format) {
    const TFormFormat detected = DetectFormFormat(data, fileName);
    // Set before parsing, so the caller knows the format even if the parser then raises.
    if (format) *format = detected;
    if (detected == TFormFormat::Binary) return ReadBinaryForm(data, fileName);
    return ReadTextForm(std::string(data.begin(), data.end()), fileName);
}

std::vector<std::uint8_t> WriteFormData(const TFormObject& root, TFormFormat format) {
    if (format == TFormFormat::Binary) return WriteBinaryForm(root);
    const std::string text = WriteTextForm(root);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> ReadFormFileBytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) FailFile(path, std::string("cannot open: ") + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(f) != 0;
    // Saved at once, because fclose may change errno.
    const int error = errno;
    std::fclose(f);
    if (failed) FailFile(path, std::string("cannot read: ") + std::strerror(error));
    return bytes;
}

void WriteFormFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        FailFile(path, std::string("cannot create a temporary file: ") + std::strerror(errno));
    // mkstemp makes the file private; give it the mode a new file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // An existing target passes its permission bits on to the replacement; otherwise, with a umask
    // of 022, 0666 becomes 0644.
    struct stat existing;
    const mode_t mode =
        ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~mask);
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted write is tried again from the same place; a short write just moves
        // written on, and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // The first failure's errno is kept, since the close and remove that follow may overwrite it.
    int error = ok ? 0 : errno;
    // The data must reach the disk before the rename makes it visible under the target's name.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The temporary name extends the target's path, so both lie in one directory and the rename
    // replaces the target in one step.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        FailFile(path, std::string("cannot write: ") + std::strerror(error));
    }
}

TFormObject ReadFormFile(const std::string& path, TFormFormat* format) {
    return ReadFormData(ReadFormFileBytes(path), path, format);
}

void WriteFormFile(const std::string& path, const TFormObject& root, TFormFormat format) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WriteFormData(root, format);
    } catch (const EFormFileError& e) {
        Rethrow(e, path);
    }
    WriteFormFileBytes(path, bytes);
}

TFormFormat ConvertFormFile(const std::string& inPath, const std::string& outPath,
                            const TFormFormat* target) {
    TFormFormat source;
    // The input is read completely before any output is written, so both paths may name the same
    // file.
    const TFormObject root = ReadFormFile(inPath, &source);
    const TFormFormat format = target                        ? *target
                               : source == TFormFormat::Text ? TFormFormat::Binary
                                                             : TFormFormat::Text;
    WriteFormFile(outPath, root, format);
    return format;
}
