// SPDX-License-Identifier: MIT
#include "platform/packages/SealedImage.h"

#include "platform/packages/PackageErrors.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The kernel takes names of at most 249 bytes; a longer path keeps its end, the file's name.
constexpr std::size_t kMaxName = 249;

std::string NameFor(const std::string& file) {
    // A path of 300 bytes loses its first 51 and keeps the 249 at its end.
    return file.size() <= kMaxName ? file : file.substr(file.size() - kMaxName);
}

[[noreturn]] void Fail(const std::string& file, const char* what) {
    throw EPackageError(file + ": cannot " + what +
                        " a sealed copy to load: " + std::strerror(errno));
}

} // namespace

TSealedImage::TSealedImage(std::span<const std::uint8_t> bytes, const std::string& file)
    : FFd(::memfd_create(NameFor(file).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING)) {
    if (FFd < 0) Fail(file, "make");
    // A write may take only part of the bytes, so rest shrinks by what was taken; an interrupted
    // call is retried with the same rest.
    for (std::span<const std::uint8_t> rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(FFd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        // The destructor does not run for a constructor that throws, so both failures from here on
        // close the descriptor themselves.
        if (n <= 0) {
            ::close(FFd);
            Fail(file, "write");
        }
        rest = rest.subspan(static_cast<std::size_t>(n));
    }
    // Sealed once the bytes are in, since the write seal refuses further writes; the last seal
    // keeps the set of seals from being changed.
    if (::fcntl(FFd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        ::close(FFd);
        Fail(file, "seal");
    }
    FPath = "/proc/self/fd/" + std::to_string(FFd);
}

TSealedImage::~TSealedImage() {
    ::close(FFd);
}

bool TSealedImage::Loaded() const {
    // RTLD_NOLOAD loads nothing and finds a module only if it is already held; a handle found
    // counts as a reference, which dlclose gives back.
    void* handle = dlopen(FPath.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}
