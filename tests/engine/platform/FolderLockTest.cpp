#include "engine/platform/FolderLock.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/EngineFixture.h"

using engine::FolderLock;
using testing_support::TempDir;
using State = FolderLock::State;

TEST(FolderLockTest, OneHolderAtATimeUntilItLetsGo) {
    TempDir dir;
    const auto data = dir.path() / "data" / "deeper"; // made when missing
    {
        FolderLock first(data);
        EXPECT_EQ(first.state(), State::Held);
        EXPECT_TRUE(std::filesystem::exists(FolderLock::FilePath(data)));
        // A second open of the lock file is another holder, as another process's would be.
        FolderLock second(data);
        EXPECT_EQ(second.state(), State::InUse);
        EXPECT_EQ(second.reason(), "");
        EXPECT_EQ(FolderLock(dir.path() / "data").state(), State::Held) << "a folder above is another folder";
    }
    EXPECT_EQ(FolderLock(data).state(), State::Held);
}

// The system lets go of a process's lock when it ends, a SIGKILL included: no stale lock file
// ever keeps the player out.
TEST(FolderLockTest, AKilledHolderLeavesTheFolderFree) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlives a test that stopped early
        FolderLock held(dir.path());
        char c = held.state() == State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(FolderLock(dir.path()).state(), State::InUse);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(FolderLock(dir.path()).state(), State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLockTest, AFolderThatCannotBeMadeIsUnavailableAndSaysWhy) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "not a folder";
    FolderLock lock(dir.path() / "file");
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_EQ(lock.reason(),
              "cannot open " + FolderLock::FilePath(dir.path() / "file").string() + ": Not a directory");
}
