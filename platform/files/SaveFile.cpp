// SPDX-License-Identifier: MIT
#include "platform/files/SaveFile.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileErrors.h"
#include "platform/files/TemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace {

// As the system's own limit on links followed in one path.
constexpr int kMaxLinks = 40;
// Enough of the target's name to tell what a left-over temporary file was for, short enough for
// any file system whatever the target's name.
constexpr std::size_t kTemporaryNameStem = 32;

// Every byte, through short writes and interruptions; errno tells the failure on false.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1u << 30));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The links in /proc/PID/fd name open files, pipes and sockets, not paths to replace.
bool HoldsOpenFileLinks(const std::string& directory) {
    struct statfs fs;
    return ::statfs(directory.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

std::string ReadLink(const std::string& path, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) throw EFileError::System(name, "cannot follow its link", errno);
    if (static_cast<std::size_t>(n) == target.size())
        throw EFileError::System(name, "cannot follow its link", ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(n));
    return target;
}

struct TTarget {
    std::string Path;
    bool Exists = false;
    bool Direct = false; // written as it is, not replaced
    bool StandardOutput = false;
    struct stat Stat {};
};

// Where the bytes go: the end of a chain of symbolic links, unless the chain reaches a link
// that stands for an open file.
TTarget FindTarget(const std::string& path, const std::string& name) {
    TTarget t;
    t.Path = path;
    for (int links = 0;; ++links) {
        if (::lstat(t.Path.c_str(), &t.Stat) != 0) {
            if (errno != ENOENT) throw EFileError::System(name, "cannot write", errno);
            return t;
        }
        if (!S_ISLNK(t.Stat.st_mode)) break;
        if (HoldsOpenFileLinks(DirectoryOf(t.Path))) {
            t.Exists = t.Direct = true;
            return t;
        }
        if (links == kMaxLinks) throw EFileError::System(name, "cannot write", ELOOP);
        const std::string target = ReadLink(t.Path, name);
        t.Path = target.starts_with('/') ? target : DirectoryOf(t.Path) + "/" + target;
    }
    t.Exists = true;
    t.Direct = !S_ISREG(t.Stat.st_mode);
    return t;
}

void WriteDirectly(int fd, std::span<const std::uint8_t> bytes, const std::string& name) {
    if (!WriteAll(fd, bytes)) throw EFileError::System(name, "cannot write", errno);
}

void WriteThrough(const std::string& path, std::span<const std::uint8_t> bytes,
                  const std::string& name) {
    TFileDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) throw EFileError::System(name, "cannot write", errno);
    WriteDirectly(fd.Get(), bytes, name);
    if (!fd.Close()) throw EFileError::System(name, "cannot write", errno);
}

// A new file beside the target, named after it (cut short at a whole UTF-8 character), with
// mode less the umask. Returns the descriptor, or -1 with errno.
int CreateTemporary(int directory, const std::string& targetName, mode_t mode, std::string* name) {
    std::size_t stem = std::min(targetName.size(), kTemporaryNameStem);
    while (stem > 0 && stem < targetName.size() && (targetName[stem] & 0xC0) == 0x80)
        --stem;
    thread_local std::minstd_rand random(std::random_device{}());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name->assign(1, '.').append(targetName, 0, stem).append(1, '.');
        for (int i = 0; i < 6; ++i)
            *name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::openat(directory, name->c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The owner and group where this process may give them (root may; others may keep a group
// they belong to), then the permissions; set-user and set-group bits only with the owner kept.
bool TakeOverOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return ::fchmod(fd, old.st_mode & 07777) == 0;
    // A group the process does not belong to stays the process's own, as for a new file.
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) errno = 0;
    return ::fchmod(fd, old.st_mode & 0777) == 0;
}

// A file written beside its target, not yet put in place: removed unless Commit renames it.
class TStagedFile {
public:
    TStagedFile(const TTarget& target, std::span<const std::uint8_t> bytes, std::string name)
        : FName(std::move(name)), FFailure(target.Exists ? "cannot replace" : "cannot create"),
          FDirectory(::open(DirectoryOf(target.Path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          FFinalName(NameOf(target.Path)) {
        if (FDirectory.Get() < 0) throw EFileError::System(FName, FFailure, errno);
        if (FFinalName.empty()) throw EFileError::System(FName, FFailure, EISDIR);
        // A new file gets what the umask leaves of 0666; one in an old file's place is private
        // until it has the old one's owner and permissions, so that nobody opens it on the way.
        TFileDescriptor file(CreateTemporary(FDirectory.Get(), FFinalName,
                                             target.Exists ? 0600 : 0666, &FTemporary));
        if (file.Get() < 0) throw EFileError::System(FName, FFailure, errno);
        FRegistered.emplace(DirectoryOf(target.Path) + "/" + FTemporary);

        bool ok = !target.Exists || TakeOverOwnerAndMode(file.Get(), target.Stat);
        ok = ok && WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
        int error = errno;
        if (!file.Close() && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            Remove();
            throw EFileError::System(FName, "cannot write", error);
        }
    }
    ~TStagedFile() { Remove(); }
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    void Commit() {
        if (::renameat(FDirectory.Get(), FTemporary.c_str(), FDirectory.Get(),
                       FFinalName.c_str()) != 0) {
            const int error = errno;
            Remove();
            throw EFileError::System(FName, "cannot write", error);
        }
        FTemporary.clear();
        FRegistered.reset();
        // The rename on disk too; a folder that cannot be synced has nothing to lose by it.
        const TFileDescriptor synced(
            ::openat(FDirectory.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (synced.Get() >= 0) ::fsync(synced.Get());
    }

private:
    void Remove() {
        if (FTemporary.empty()) return;
        ::unlinkat(FDirectory.Get(), FTemporary.c_str(), 0);
        FTemporary.clear();
        FRegistered.reset();
    }

    std::string FName;
    const char* FFailure;
    TFileDescriptor FDirectory;
    std::string FFinalName;
    std::string FTemporary;
    std::optional<TTemporaryFile> FRegistered;
};

// Where one file goes, refused before anything is written when it cannot be saved there.
TTarget CheckedTarget(const std::string& path, const std::string& name) {
    if (path.empty()) throw EFileError(name, "an empty file name names no file");
    TTarget target;
    if (IsStandardStream(path)) {
        target.Exists = target.Direct = target.StandardOutput = true;
        return target;
    }
    target = FindTarget(path, name);
    if (target.Exists && S_ISDIR(target.Stat.st_mode)) throw EFileError(name, "is a directory");
    if (!target.Direct && target.Exists &&
        ::faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0)
        throw EFileError::System(name, "cannot write", errno);
    return target;
}

void WriteToTarget(const TTarget& target, std::span<const std::uint8_t> bytes,
                   const std::string& name) {
    if (target.StandardOutput)
        WriteDirectly(STDOUT_FILENO, bytes, name);
    else
        WriteThrough(target.Path, bytes, name);
}

} // namespace

void SaveFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const TFileToSave file{path, bytes};
    SaveFiles({&file, 1});
}

void SaveFiles(std::span<const TFileToSave> files) {
    std::vector<TTarget> targets;
    for (const TFileToSave& file : files)
        targets.push_back(CheckedTarget(file.Path, WritingName(file.Path)));
    std::vector<std::unique_ptr<TStagedFile>> staged;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!targets[i].Direct)
            staged.push_back(std::make_unique<TStagedFile>(targets[i], files[i].Bytes,
                                                           WritingName(files[i].Path)));
    for (std::size_t i = 0; i < files.size(); ++i)
        if (targets[i].Direct)
            WriteToTarget(targets[i], files[i].Bytes, WritingName(files[i].Path));
    for (const std::unique_ptr<TStagedFile>& file : staged)
        file->Commit();
}
