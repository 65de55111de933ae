// SPDX-License-Identifier: MIT
#include "platform/files/SaveFile.h"

#include "platform/files/FileErrors.h"
#include "tests/platform/files/FilesTestUtil.h"

#include <csignal>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <thread>

namespace {

// Gives success and failure alike as text a test can compare. EFileError is the one exception
// caught here, so another type escapes and fails the test that called.
std::string SaveError(const std::string& path, const std::string& text) {
    try {
        SaveFile(path, Bytes(text));
    } catch (const EFileError& e) {
        return e.what();
    }
    return "(saved)";
}

// What save writes into a pipe, given the pipe's writing end.
std::string ThroughPipe(const std::function<void(int)>& save) {
    int fds[2];
    if (::pipe(fds) != 0) return "(no pipe)";
    // save runs to its end before the first read, so what it writes has to fit in the pipe's
    // buffer; a longer write would block with nobody reading.
    save(fds[1]);
    ::close(fds[1]);
    std::string out;
    char buffer[256];
    // With the writing end closed above, read returns 0 once the bytes are drained and the loop
    // ends; a writing end left open would make it wait for more.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    return out;
}

class SaveFileTest : public ::testing::Test {
protected:
    TTempFolder Dir;
};

TEST_F(SaveFileTest, ANewFileGetsWhatTheUmaskLeavesAndNothingElseIsLeft) {
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640, the mode expected below.
    // The umask belongs to the whole process, so it is put back before the checks.
    const mode_t saved = ::umask(027);
    SaveFile(Dir / "new", Bytes("hello"));
    ::umask(saved);
    EXPECT_EQ(Contents(Dir / "new"), "hello");
    EXPECT_EQ(ModeOf(Dir / "new") & 07777, 0640u);
    EXPECT_EQ(Dir.Count(), 1u);
}

TEST_F(SaveFileTest, ReplacingKeepsThePermissions) {
    // 0604 gives others more than the group and 0755 has execute bits, so neither could come from
    // the default mode of a new file under a usual umask.
    for (const mode_t mode : {0600, 0640, 0755, 0604}) {
        Put(Dir / "f", "old");
        ::chmod((Dir / "f").c_str(), mode);
        SaveFile(Dir / "f", Bytes("new"));
        EXPECT_EQ(Contents(Dir / "f"), "new");
        EXPECT_EQ(ModeOf(Dir / "f") & 07777, mode);
        EXPECT_EQ(Dir.Count(), 1u);
    }
}

TEST_F(SaveFileTest, FollowsSymbolicLinksToTheirTarget) {
    std::filesystem::create_directory(Dir / "sub");
    Put(Dir / "sub/target", "old");
    // The order matters, since the links are made as the loop goes: "chain" points to the
    // "relative" link of the first case. "sub/up" shows that a relative target counts from the
    // link's own folder, so ../sub/target leads back into sub.
    const struct {
        const char* Link;
        std::string To;
        const char* Target; // what is written, relative to the folder
    } cases[] = {
        {"relative", "sub/target", "sub/target"},   {"absolute", Dir / "sub/target", "sub/target"},
        {"chain", "relative", "sub/target"},        {"sub/up", "../sub/target", "sub/target"},
        {"dangling", "sub/created", "sub/created"}, // as a shell's > would, the target is made
    };
    for (const auto& c : cases) {
        std::filesystem::create_symlink(c.To, Dir / c.Link);
        SaveFile(Dir / c.Link, Bytes(std::string("through ") + c.Link));
        // A rename over the link's own name would turn it into a regular file and leave the target
        // with its old bytes.
        EXPECT_TRUE(S_ISLNK(ModeOf(Dir / c.Link))) << c.Link;
        // The text carries the link's name because four cases share sub/target: what the case
        // before wrote cannot pass for this one's.
        EXPECT_EQ(Contents(Dir / c.Target), std::string("through ") + c.Link);
    }
    // Two links that name each other never resolve, so the save has to report the system's error
    // instead of following them for ever.
    std::filesystem::create_symlink("loop2", Dir / "loop1");
    std::filesystem::create_symlink("loop1", Dir / "loop2");
    EXPECT_EQ(SaveError(Dir / "loop1", "x"),
              Dir / "loop1" + ": cannot write: Too many levels of symbolic links");
}

TEST_F(SaveFileTest, WritesDevicesFifosAndOpenFilesDirectly) {
    SaveFile("/dev/null", Bytes("gone"));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));

    ASSERT_EQ(::mkfifo((Dir / "fifo").c_str(), 0600), 0);
    std::string received;
    // Opening a fifo blocks until the other end is opened too, so reader and writer need a thread
    // each. The join comes before received is checked, as the reader writes it until then.
    std::thread reader([&] { received = Contents(Dir / "fifo"); });
    SaveFile(Dir / "fifo", Bytes("through the fifo"));
    reader.join();
    EXPECT_EQ(received, "through the fifo");
    EXPECT_TRUE(S_ISFIFO(ModeOf(Dir / "fifo")));

    // /dev/stdout and /dev/fd/N stand for files this process has open: the same file is
    // written, not a new one put in its place.
    Put(Dir / "open", "old contents");
    const int fd = ::open((Dir / "open").c_str(), O_RDWR);
    struct stat before, after;
    ::fstat(fd, &before);
    for (const std::string& link :
         {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
        // The 3 new bytes are fewer than the 12 of "old contents", so the comparison below also
        // shows that the old tail is cut off.
        SaveFile(link, Bytes("new"));
        EXPECT_EQ(Contents(Dir / "open"), "new") << link;
        ASSERT_EQ(::stat((Dir / "open").c_str(), &after), 0);
        // The same inode number before and after means the file was written in place; a temporary
        // file renamed over it would have brought an inode of its own.
        EXPECT_EQ(after.st_ino, before.st_ino) << link;
    }
    ::close(fd);
    EXPECT_EQ(
        ThroughPipe([](int pipe) { SaveFile("/dev/fd/" + std::to_string(pipe), Bytes("piped")); }),
        "piped");
    // The two entries are "fifo" and "open".
    EXPECT_EQ(Dir.Count(), 2u);
}

TEST_F(SaveFileTest, DashIsStandardOutput) {
    EXPECT_EQ(ThroughPipe([](int pipe) {
                  // Text still buffered in stdout would otherwise reach the pipe if it were
                  // flushed while the descriptor is redirected.
                  std::fflush(stdout);
                  // Standard output has to be restored before the lambda returns: a copy of the
                  // pipe's writing end left in its place would keep the pipe open, and ThroughPipe
                  // would wait for an end that does not come.
                  const int saved = ::dup(STDOUT_FILENO);
                  ::dup2(pipe, STDOUT_FILENO);
                  SaveFile("-", Bytes("to standard output"));
                  ::dup2(saved, STDOUT_FILENO);
                  ::close(saved);
              }),
              "to standard output");
    EXPECT_EQ(Dir.Count(), 0u);
}

// A user's read-only file in a folder of theirs: renaming over it would work, writing it must
// not, as cp refuses it.
TEST_F(SaveFileTest, AReadOnlyFileIsRefusedToAUser) {
    ::chmod(Dir.Path().c_str(), 0755);
    GiveToUser(Dir.Path().string());
    Put(Dir / "ro", "keep");
    ::chmod((Dir / "ro").c_str(), 0444);
    GiveToUser(Dir / "ro");
    EXPECT_EQ(AsUser([&] {
                  return SaveError(Dir / "ro", "lost") ==
                         Dir / "ro" + ": cannot write: Permission denied";
              }),
              0);
    EXPECT_EQ(Contents(Dir / "ro"), "keep");
    EXPECT_EQ(Dir.Count(), 1u);
}

// Permission bits do not stop root, and cp writes such a file for root: so does SaveFile,
// keeping the file read-only and its owner.
TEST_F(SaveFileTest, RootWritesAReadOnlyFileAndKeepsItsOwner) {
    // Giving a file to another owner and writing past its permission bits both take root, so other
    // users skip the test.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    Put(Dir / "ro", "old");
    ::chmod((Dir / "ro").c_str(), 0444);
    GiveToUser(Dir / "ro");
    SaveFile(Dir / "ro", Bytes("new"));
    EXPECT_EQ(Contents(Dir / "ro"), "new");
    struct stat st;
    ASSERT_EQ(::stat((Dir / "ro").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
}

TEST_F(SaveFileTest, NamesAsLongAsTheFileSystemTakesAreSaved) {
    // 251 + 4 gives 255 bytes, the usual limit for one name, which leaves no room to make a
    // temporary name by adding to it.
    const std::string longest = std::string(251, 'n') + ".dfm";
    // The loop stops at exactly 250 bytes, 125 characters of two bytes, so a cut at an odd byte
    // would split a character.
    std::string wide; // two-byte characters across the cut of the temporary name
    while (wide.size() < 250)
        wide += "\xC3\xA4";
    for (const std::string& name : {longest, wide}) {
        SaveFile(Dir / name, Bytes("one"));
        // The first save creates the file and the second replaces it, so both ways are tried with
        // the long name.
        SaveFile(Dir / name, Bytes("two"));
        EXPECT_EQ(Contents(Dir / name), "two");
    }
    EXPECT_EQ(Dir.Count(), 2u);
}

TEST_F(SaveFileTest, FailuresGiveTheSystemsReasonAndLeaveNothing) {
    // The reasons tell the stages apart: /dev/full opens but refuses the bytes, so it "cannot
    // write", while a missing folder already stops the file from being made, so it "cannot
    // create".
    const struct {
        std::string Path;
        std::string Error;
    } cases[] = {
        {"/dev/full", "/dev/full: cannot write: No space left on device"},
        {Dir / "missing/f", Dir / "missing/f" + ": cannot create: No such file or directory"},
        {Dir.Path().string(), Dir.Path().string() + ": is a directory"},
        {"", "an empty file name names no file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveError(c.Path, "x"), c.Error);
    EXPECT_EQ(Dir.Count(), 0u);
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldFileWhole) {
    Put(Dir / "f", "old");
    // A file size limit makes the write of the temporary file fail part way.
    EXPECT_EQ(InChild([&] {
                  // By default SIGXFSZ ends the process. When it is ignored, the write past the
                  // limit fails with EFBIG instead, whose text is "File too large".
                  std::signal(SIGXFSZ, SIG_IGN);
                  // Soft and hard limit both fall to 10 bytes, and a process without privilege
                  // cannot raise its hard limit again, so this must not happen in the test program
                  // itself.
                  const struct rlimit limit = {10, 10};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
                  return SaveError(Dir / "f", std::string(100, 'x')) ==
                         Dir / "f" + ": cannot write: File too large";
              }),
              0);
    EXPECT_EQ(Contents(Dir / "f"), "old");
    EXPECT_EQ(Dir.Count(), 1u);
}

} // namespace

namespace {

class SaveFilesTest : public ::testing::Test {
protected:
    // The error of saving the files as one, "(saved)" when they are saved.
    static std::string SaveAllError(const std::vector<std::pair<std::string, std::string>>& files) {
        // The byte vectors are complete before the first goes into saves, so none moves
        // afterwards, and they live until SaveFiles has returned.
        std::vector<std::vector<std::uint8_t>> bytes;
        for (const auto& f : files)
            bytes.push_back(Bytes(f.second));
        std::vector<TFileToSave> saves;
        for (std::size_t i = 0; i < files.size(); ++i)
            saves.push_back({files[i].first, bytes[i]});
        try {
            SaveFiles(saves);
        } catch (const EFileError& e) {
            return e.what();
        }
        return "(saved)";
    }
    TTempFolder Dir;
};

TEST_F(SaveFilesTest, OneFileThatCannotBeSavedLeavesEveryTargetAsItWas) {
    ::mkdir((Dir / "sub").c_str(), 0755);
    // The bad entry comes third, after one target that exists and one that does not, so a save
    // that worked file by file would already have changed both.
    const struct {
        const char* What;
        std::string Path;
        std::string Error;
    } cases[] = {
        {"a missing folder", Dir / "none/c",
         Dir / "none/c: cannot create: No such file or directory"},
        {"a folder", Dir / "sub", Dir / "sub: is a directory"},
        {"no name", "", "an empty file name names no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Put(Dir / "a", "old a");
        EXPECT_EQ(SaveAllError({{Dir / "a", "new a"}, {Dir / "b", "new b"}, {c.Path, "c"}}),
                  c.Error);
        EXPECT_EQ(Contents(Dir / "a"), "old a");
        EXPECT_FALSE(std::filesystem::exists(Dir / "b"));
        EXPECT_EQ(Dir.Count(), 2u) << "a and sub, no temporary file";
    }
}

TEST_F(SaveFilesTest, AllAreSavedAndTheLaterOfTwoSavesToOnePathWins) {
    Put(Dir / "a", "old a");
    EXPECT_EQ(SaveAllError({{Dir / "a", "first"}, {Dir / "b", "b"}, {Dir / "a", "second"}}),
              "(saved)");
    // One path listed twice is no error: the list order decides, and "a" and "b" are the two
    // entries left.
    EXPECT_EQ(Contents(Dir / "a"), "second");
    EXPECT_EQ(Contents(Dir / "b"), "b");
    EXPECT_EQ(Dir.Count(), 2u);
}

TEST_F(SaveFilesTest, AFailedWriteOfTheLastLeavesTheFirstUnwritten) {
    Put(Dir / "a", "old a");
    // A file size limit lets the short file through and stops the long one part way.
    EXPECT_EQ(InChild([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  const struct rlimit limit = {10, 10};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
                  // "new a" has 5 bytes and fits the limit of 10; the 100 bytes for "b" do not.
                  // The first file is thus ready when the second fails, and still must not be put
                  // in place.
                  return SaveAllError({{Dir / "a", "new a"}, {Dir / "b", std::string(100, 'x')}}) ==
                         Dir / "b" + ": cannot write: File too large";
              }),
              0);
    EXPECT_EQ(Contents(Dir / "a"), "old a");
    EXPECT_EQ(Dir.Count(), 1u);
}

} // namespace
