// SPDX-License-Identifier: MIT
#pragma once
// A folder of its own per test, plain file access that does not go through the code under test,
// and running a step in a child process (with other limits, or as another user).
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

inline std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

inline std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// Runs step in a forked child and returns its exit status: 0 when step returned true, 1 when
// false, 2 when it raised.
inline int InChild(const std::function<bool()>& step) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 2;
        try {
            status = step() ? 0 : 1;
        } catch (...) {
        }
        ::_exit(status);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline constexpr uid_t kNobody = 65534;

// The step as a user whom permission bits stop: as root, in a child that became nobody;
// otherwise as this process's own user, which is one already.
inline int AsUser(const std::function<bool()>& step) {
    if (::geteuid() != 0) return step() ? 0 : 1;
    return InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return false;
        return step();
    });
}

// Files for AsUser: owned by the user it runs as.
inline void GiveToUser(const std::string& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0)
        throw std::runtime_error("chown failed");
}
