// SPDX-License-Identifier: MIT
// A save ended by SIGTERM or SIGINT while its temporary file is written. This program has an
// fsync of its own, which the save calls once the bytes are written: it sends the signal then,
// at the one moment when only the temporary file holds the new bytes.
#include "platform/files/SaveFile.h"

#include "tests/platform/files/FilesTestUtil.h"

#include <csignal>
#include <sys/syscall.h>

namespace {

int gSignalInFsync = 0;

} // namespace

extern "C" int fsync(int fd) {
    if (gSignalInFsync != 0) std::raise(gSignalInFsync);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

// How a child that saves path while signal arrives ends: the signal's number, or -1.
int SignalEndingASave(const std::string& path, int signal) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        gSignalInFsync = signal;
        try {
            SaveFile(path, Bytes(std::string(1 << 20, 'n')));
        } catch (...) {
        }
        ::_exit(0);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
}

TEST(SaveSignal, TheSignalEndsTheProgramAndRemovesTheTemporaryFile) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TTempFolder dir;
        Put(dir / "f", "old");
        EXPECT_EQ(SignalEndingASave(dir / "f", signal), signal);
        EXPECT_EQ(Contents(dir / "f"), "old");
        EXPECT_EQ(dir.Count(), 1u) << "no temporary file is left";
        EXPECT_EQ(SignalEndingASave(dir / "new", signal), signal);
        EXPECT_EQ(dir.Count(), 1u);
    }
}

TEST(SaveSignal, AProgramThatIgnoresTheSignalKeepsIgnoringItAndSaves) {
    TTempFolder dir;
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGTERM, SIG_IGN);
        gSignalInFsync = SIGTERM;
        SaveFile(dir / "f", Bytes("new"));
        ::_exit(0);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    EXPECT_EQ(Contents(dir / "f"), "new");
}

} // namespace
