/*
 * Checks the FileSystem calls on real files, with a new TempDir for each test: whole-file writes
 * and reads, creating and removing, whether a path leads into a folder, and the choice of
 * temporary folder. Failures come back as false or an empty optional, and LogCapture collects the
 * lines that explain them. Replacing a file is tested with a forked writer that reports each
 * finished write through a pipe and is killed in the middle of its work.
 */
#include "engine/platform/FileSystem.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/platform/PlatformFixtures.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"

using engine::FileSystem;
using platform_test::LogCapture;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Looks at the folder's direct entries only and knows a temporary by ".tmp-" in its name. If the
// writer's naming changed, this would count 0 whatever was left behind.
int countTemporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(FileSystemTest, WrittenBytesReadBackExactly) {
    TempDir dir;
    // The explicit length 5 keeps the zero byte and what follows; without it the string would end
    // after "a". The empty content must read back as an empty string and not as nothing. From the
    // second pass on, the write replaces an existing file.
    for (std::string content : {std::string(), std::string("a\0b\r\n", 5), std::string(300000, 'x')}) {
        ASSERT_TRUE(FileSystem::WriteFileAtomic(dir.path() / "f.bin", content));
        EXPECT_EQ(FileSystem::ReadFile(dir.path() / "f.bin"), content);
    }
    EXPECT_EQ(countTemporaries(dir.path()), 0);
}

TEST(FileSystemTest, UnreadablePathsReadAsNothingAndSayWhy) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {{"missing.txt", "No such file"}, {"folder", "Is a directory"}};
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line belongs to that case alone.
        LogCapture log;
        EXPECT_EQ(FileSystem::ReadFile(dir.path() / c.name), std::nullopt) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find((dir.path() / c.name).string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST(FileSystemTest, FailedWriteReportsAndLeavesNoTemporary) {
    TempDir dir;
    fs::create_directories(dir.path() / "taken" / "inside");
    // The first target has no parent folder, so no file can be made there. The second is a folder
    // with content, which a file cannot be renamed over, so that failure can come after a
    // temporary was already written.
    for (fs::path target : {dir.path() / "missing" / "f.txt", dir.path() / "taken"}) {
        LogCapture log;
        EXPECT_FALSE(FileSystem::WriteFileAtomic(target, "data")) << target;
        EXPECT_TRUE(log.contains(target.string())) << target;
        EXPECT_EQ(countTemporaries(dir.path()), 0) << target;
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken" / "inside"));
}

// A writer killed at any moment leaves the old content or the new one, and a reader
// running alongside never sees a mix; whatever temporary it left does not matter.
TEST(FileSystemTest, ReplaceIsAllOrNothingUnderReadersAndKills) {
    TempDir dir;
    const fs::path target = dir.path() / "save.json";
    // Each content is one letter throughout, so a mix of the two or a shortened file equals
    // neither.
    const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target, a));

    // The child sends one byte after each finished write, and the parent takes one byte before
    // each look at the file.
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        // The child leaves this loop only through _exit or the kill. Returning would run the rest
        // of the test a second time and let the child's copy of TempDir clean up under the parent.
        for (int i = 0;; ++i) {
            // The file starts as a and the first pass, i = 0, writes b, so every write changes the
            // content.
            if (!FileSystem::WriteFileAtomic(target, i % 2 ? a : b)) ::_exit(1);
            if (::write(acks[1], "+", 1) != 1) ::_exit(2);
        }
    }
    ::close(acks[1]);
    char ack;
    int completed = 0, torn = 0;
    // By the time a byte arrives the child may be well into its next write, so the look overlaps
    // it. If the child exits early, read returns 0 and the loop ends short of 40; that works only
    // because the parent closed its own write end above.
    while (completed < 40 && !torn && ::read(acks[0], &ack, 1) == 1) {
        ++completed;
        auto seen = FileSystem::ReadFile(target);
        if (seen != a && seen != b) torn = completed;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    // These checks wait until the child is killed and reaped, so a failure leaves no writer
    // running.
    ASSERT_EQ(torn, 0) << "a torn read after " << torn << " writes";
    ASSERT_EQ(completed, 40) << "the writer stopped early";
    // Ended by the signal, not by its own _exit(1) or _exit(2), so it was still writing when it
    // was killed.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto survivor = FileSystem::ReadFile(target);
    EXPECT_TRUE(survivor == a || survivor == b);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target, "after the crash"));
    EXPECT_EQ(FileSystem::ReadFile(target), "after the crash");
}

TEST(FileSystemTest, FoldersAreCreatedAndEntriesRemoved) {
    TempDir dir;
    const fs::path nested = dir.path() / "a" / "b" / "c";
    EXPECT_TRUE(FileSystem::CreateDirectories(nested));
    EXPECT_TRUE(FileSystem::CreateDirectories(nested)); // already there is fine
    EXPECT_TRUE(FileSystem::Exists(nested));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(nested / "f", "x"));

    LogCapture log;
    EXPECT_FALSE(FileSystem::Remove(dir.path() / "a")) << "a folder with content stays";
    EXPECT_TRUE(log.contains((dir.path() / "a").string()));
    EXPECT_TRUE(FileSystem::Remove(nested / "f"));
    EXPECT_FALSE(FileSystem::Exists(nested / "f"));
    EXPECT_TRUE(FileSystem::Remove(nested / "f")) << "already gone is fine";
    EXPECT_TRUE(FileSystem::Remove(nested));
    EXPECT_FALSE(FileSystem::Exists(nested));
}

// Whether an output would land in the data folder: judged where the path leads, not by how it
// is spelt. The layout: data/ with prefs.sqlite3 and sub/, data2/ beside it, a folder link to
// data, and links to the store from outside it (one to a file not made yet).
TEST(FileSystemTest, IsInsideFollowsLinksAndDotDotOnBothSides) {
    TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "data" / "sub");
    fs::create_directories(root / "data2");
    fs::create_directories(root / "out");
    std::ofstream(root / "data" / "prefs.sqlite3") << "store";
    fs::create_directory_symlink(root / "data", root / "linked");
    fs::create_symlink(root / "data" / "prefs.sqlite3", root / "out" / "store.png");
    // The link's target is relative to out/, where the link lies, and not to the working folder.
    // It names a file that does not exist.
    fs::create_symlink("../data/later.json", root / "out" / "later.json");
    struct Case {
        fs::path path, folder;
        bool inside;
    } cases[] = {
        {root / "data" / "prefs.sqlite3", root / "data", true},
        {root / "data", root / "data", true},
        {root / "data" / "new.json", root / "data", true}, // not made yet: by its folder
        {root / "data" / "sub" / ".." / "prefs.sqlite3", root / "data", true},
        {root / "out" / ".." / "data" / "r.json", root / "data", true},
        {root / "linked" / "prefs.sqlite3", root / "data", true},    // through a folder link
        {root / "out" / "store.png", root / "data", true},           // a link to the store
        {root / "out" / "later.json", root / "data", true},          // a link to a file not made yet
        {root / "data" / "prefs.sqlite3", root / "linked", true},    // the folder named by a link
        {root / "data" / "prefs.sqlite3", root / "data" / "", true}, // a trailing slash
        {root / "data2" / "r.json", root / "data", false},           // a longer name is another folder
        {root / "out" / "r.json", root / "data", false},
        {root / "r.json", root / "data", false},
        {root, root / "data", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::IsInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
    // Relative paths are taken from the working folder.
    fs::path was = fs::current_path();
    // From here ".." is data, so shot.png lands in data/sub and counts as inside, while
    // ../../data2/shot.png comes out at data2 beside it.
    fs::current_path(root / "data" / "sub");
    EXPECT_TRUE(FileSystem::IsInside("../prefs.sqlite3", root / "data"));
    EXPECT_TRUE(FileSystem::IsInside("shot.png", ".."));
    EXPECT_FALSE(FileSystem::IsInside("../../data2/shot.png", ".."));
    // The working folder belongs to the whole process and lies within dir, so it has to be put
    // back before dir goes.
    fs::current_path(was);
}

TEST(FileSystemTest, TemporaryFolderIsTmpdirWhenItIsAFolder) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    struct Case {
        std::optional<std::string> tmpdir; // nullopt: unset
        std::string folder;
        bool warned;
    } cases[] = {
        {std::nullopt, "/tmp", false},
        {"", "/tmp", false},
        {dir.path().string(), dir.path().string(), false},
        {(dir.path() / "missing").string(), "/tmp", true},
        {(dir.path() / "file").string(), "/tmp", true},
    };
    for (const Case& c : cases) {
        testing_support::ScopedEnv env("TMPDIR", c.tmpdir ? c.tmpdir->c_str() : nullptr);
        LogCapture log;
        EXPECT_EQ(FileSystem::TemporaryFolder(), c.folder) << c.tmpdir.value_or("unset");
        std::vector<std::string> expected;
        // Only the cases that warn read the value, and each of those has one. For the others
        // expected stays empty, so any log line at all fails the check.
        if (c.warned) expected.push_back("TMPDIR is not a folder (" + *c.tmpdir + "); using /tmp");
        EXPECT_EQ(log.lines(), expected);
    }
}
