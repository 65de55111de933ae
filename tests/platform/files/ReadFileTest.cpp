// SPDX-License-Identifier: MIT
#include "platform/files/ReadFile.h"

#include "platform/files/FileErrors.h"
#include "tests/SanitizerBuild.h"
#include "tests/platform/files/FilesTestUtil.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <thread>

namespace {

using ::testing::HasSubstr;

// Checks what ReadWholeFile returns, how it words a refusal and when it stops reading. ReadError
// turns a raised EFileError into its text, or gives "(read)" when nothing was raised, so tables of
// cases can compare plain strings; other exceptions pass through. WithStandardInput feeds the "-"
// path from a pipe, and the files of each test live in a temporary folder of its own. Steps that
// need another user or a lower memory limit go through AsUser or InChild, where 0 means that the
// step's own comparison held.
std::string ReadError(const std::string& path, std::size_t limit,
                      const TFileStartCheck& check = nullptr) {
    try {
        ReadWholeFile(path, limit, check);
    } catch (const EFileError& e) {
        return e.what();
    }
    return "(read)";
}

// Runs body with standard input coming from a pipe that a thread fills with text.
template <typename F> void WithStandardInput(const std::string& text, F body) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Keeps the real standard input so that it can be put back after body.
    const int saved = ::dup(STDIN_FILENO);
    ::dup2(pipeFds[0], STDIN_FILENO);
    ::close(pipeFds[0]);
    // A pipe holds only a limited amount, commonly 64 KiB on Linux, so writing 200000 bytes before
    // body reads would block for good. The thread closes the write end when done, which gives the
    // reader its end of file.
    std::thread writer([&] {
        EXPECT_EQ(::write(pipeFds[1], text.data(), text.size()), ssize_t(text.size()));
        ::close(pipeFds[1]);
    });
    // Body must read enough for the writer to finish: the read end stays open as standard input
    // until after the join, so a write left blocked would hang the test.
    body();
    writer.join();
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
}

TEST(ReadWholeFile, ReadsRegularFilesAndStandardInput) {
    TTempFolder dir;
    const std::string text(200000, 'x');
    Put(dir / "f", text);
    // The limit equals the size: a file of exactly that many bytes is still read.
    EXPECT_EQ(ReadWholeFile(dir / "f", text.size()), Bytes(text));
    Put(dir / "empty", "");
    EXPECT_TRUE(ReadWholeFile(dir / "empty", 10).empty());
    WithStandardInput(text, [&] { EXPECT_EQ(ReadWholeFile("-", text.size()), Bytes(text)); });
    // A file named "-" is reached by its path.
    Put(dir / "-", "dash");
    EXPECT_EQ(ReadWholeFile(dir / "-", 10), Bytes("dash"));
}

TEST(ReadWholeFile, RefusesMoreThanTheLimit) {
    TTempFolder dir;
    // A sparse file: refused by its size, before anything is read.
    const int fd = ::open((dir / "big").c_str(), O_CREAT | O_WRONLY, 0644);
    // 2^40 + 1 is the 1099511627777 of the expected message.
    ASSERT_EQ(::ftruncate(fd, (off_t{1} << 40) + 1), 0);
    ::close(fd);
    Put(dir / "fits", std::string(1024, 'a'));
    // A regular file's message names its size, which a stream cannot give. Limits of whole MiB are
    // worded in MiB, others in bytes: 256 << 20 becomes 256 MiB, while 1023 stays as it is.
    const struct {
        std::string Path;
        std::size_t Limit;
        std::string Error;
    } cases[] = {
        {dir / "big", std::size_t{256} << 20,
         dir / "big" + ": file of 1099511627777 bytes is larger than the limit of 256 MiB"},
        {dir / "fits", 1023,
         dir / "fits" + ": file of 1024 bytes is larger than the limit of 1023 bytes"},
        {dir / "fits", 1024, "(read)"},
        // Endless streams stop one byte past the limit.
        {"/dev/zero", std::size_t{1} << 20, "/dev/zero: is larger than the limit of 1 MiB"},
        {"/dev/urandom", 100000, "/dev/urandom: is larger than the limit of 100000 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.Path, c.Limit), c.Error) << c.Path;
    // One byte past 4999 is all 5000, so the writer is not left waiting although the read is
    // refused.
    WithStandardInput(std::string(5000, 'y'), [] {
        EXPECT_EQ(ReadError("-", 4999), "standard input: is larger than the limit of 4999 bytes");
    });
}

TEST(ReadWholeFile, NamesWhatCannotBeRead) {
    TTempFolder dir;
    const struct {
        std::string Path;
        std::string Error;
    } cases[] = {
        {dir.Path().string(), dir.Path().string() + ": is a directory"},
        {dir / "absent", dir / "absent" + ": cannot open: No such file or directory"},
        {"", "an empty file name names no file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.Path, 100), c.Error);
    // Written before the mode drops to 0, since without root the file could not be opened for
    // writing afterwards.
    Put(dir / "locked", "secret");
    ::chmod((dir / "locked").c_str(), 0);
    GiveToUser(dir / "locked");
    // The text is compared inside the step because a forked child hands back only its exit status,
    // not the string.
    EXPECT_EQ(AsUser([&] {
                  return ReadError(dir / "locked", 100) ==
                         dir / "locked" + ": cannot open: Permission denied";
              }),
              0);
}

TEST(ReadWholeFile, TheStartCheckSeesTheFirstBytesAndCanStopTheRead) {
    TTempFolder dir;
    Put(dir / "abc", "abc");
    std::vector<std::pair<std::string, bool>> calls;
    const auto record = [&](std::span<const std::uint8_t> start, bool complete) {
        calls.emplace_back(std::string(start.begin(), start.end()), complete);
        // False means "not decided yet", not a refusal: the check is asked again at the end of the
        // file with complete set, and the contents are still returned.
        return false;
    };
    EXPECT_EQ(ReadWholeFile(dir / "abc", 10, record), Bytes("abc"));
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"abc", false}, {"abc", true}}));

    // Satisfied at once: never asked again, however long the file.
    calls.clear();
    Put(dir / "long", std::string(300000, 'z'));
    const auto enough = [&](std::span<const std::uint8_t> start, bool complete) {
        calls.emplace_back(std::string(), complete);
        // True as soon as there are bytes, which settles the check on its first call.
        return !start.empty();
    };
    EXPECT_EQ(ReadWholeFile(dir / "long", 300000, enough).size(), 300000u);
    EXPECT_EQ(calls.size(), 1u);

    // Refusing from the first bytes ends the read of an endless device.
    const auto noZeros = [](std::span<const std::uint8_t> start, bool) -> bool {
        // A check refuses by raising; its error reaches the caller unchanged. Reading start[0]
        // relies on the device delivering bytes at once.
        if (start[0] == 0) throw EFileError("zeros", "not wanted");
        return true;
    };
    EXPECT_EQ(ReadError("/dev/zero", MaxInputFileBytes, noZeros), "zeros: not wanted");
}

TEST(ReadWholeFile, RunningOutOfMemorySaysSo) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator ignores address limits";
    TTempFolder dir;
    const int fd = ::open((dir / "large").c_str(), O_CREAT | O_WRONLY, 0644);
    // 200 MiB has to stay within MaxInputFileBytes, or the refusal by size would come before any
    // memory is asked for.
    ASSERT_EQ(::ftruncate(fd, off_t{200} << 20), 0);
    ::close(fd);
    // In a child, because the lowered address limit would otherwise hold for the rest of the test
    // process.
    EXPECT_EQ(InChild([&] {
                  struct rlimit limit;
                  ::getrlimit(RLIMIT_AS, &limit);
                  // Whatever the process uses now, and not another 200 MiB.
                  limit.rlim_cur = 128ull << 20;
                  // Must be read before the limit is set. VmSize is given in kB, hence the shift
                  // by 10: 300000 kB adds 307200000 bytes to the 128 MiB of headroom.
                  std::ifstream status("/proc/self/status");
                  for (std::string line; std::getline(status, line);)
                      if (line.rfind("VmSize:", 0) == 0)
                          limit.rlim_cur += std::stoull(line.substr(7)) << 10;
                  // Only the soft limit was changed; if it cannot be set, the child exits with 1
                  // and the test fails instead of passing without a limit.
                  if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
                  return ReadError(dir / "large", MaxInputFileBytes) ==
                         dir / "large" + ": out of memory while reading it";
              }),
              0);
}

} // namespace
