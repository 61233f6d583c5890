// velmora --autoplay: its options, its exit status and the report it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "tests/support/EngineFixture.h"
#include "tools/ReportCheck.h"

namespace {

// Checks the option rules by calling the parser directly, and the run itself by starting the built
// program as a child process. The parser tests look at the parsed fields, or at a refusal that
// comes with a message. The program tests give each run a temporary folder of its own and judge it
// by its exit status, its output and its report. The last test forks the child itself rather than
// going through a shell, because it needs the process id to send a signal at a chosen moment.
TEST(AutoplayCommandLine, TakesItsOptionsOnlyWithAutoplay) {
    std::string error;
    auto ok = velmora_app::ParseCommandLine({"--headless", "--autoplay", "--tables", "3", "--seed", "5",
                                             "--mode", "oklahoma", "--report", "r.json"},
                                            error);
    // An assertion, not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->autoplay);
    EXPECT_EQ(ok->tables, 3u);
    EXPECT_EQ(ok->mode, Enums::GameMode::Oklahoma);
    EXPECT_EQ(ok->report, "r.json");
    EXPECT_FALSE(ok->frameStats);
    auto timed = velmora_app::ParseCommandLine({"--headless", "--autoplay", "--frame-stats"}, error);
    ASSERT_TRUE(timed) << error;
    EXPECT_TRUE(timed->frameStats);
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--autoplay", "--title"},                       // not a table
             {"--headless", "--tables", "2"},                 // no autoplay
             {"--headless", "--report", "r.json"},            // no autoplay
             {"--headless", "--autoplay", "--tables", "0"},   // nothing to play
             {"--headless", "--autoplay", "--mode", "rummy"}, // no such mode
             {"--headless", "--autoplay", "--frames", "60"},  // it decides when it ends
             {"--headless", "--frame-stats"}}) {              // no autoplay to time
        EXPECT_FALSE(velmora_app::ParseCommandLine(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

// --speed goes with any run; --watch takes a mode and frames, but no other kind of run.
TEST(WatchCommandLine, TakesAModeASpeedAndFramesButNoOtherRun) {
    std::string error;
    auto watch = velmora_app::ParseCommandLine({"--watch", "--mode", "straight", "--speed", "fast"}, error);
    ASSERT_TRUE(watch) << error;
    EXPECT_TRUE(watch->watch);
    EXPECT_EQ(watch->mode, Enums::GameMode::Straight);
    EXPECT_EQ(watch->speed, GameSpeed::Speed::Fast);
    EXPECT_FALSE(velmora_app::UsesNetwork(*watch)) << "nobody plays: nothing is sent";
    auto timed = velmora_app::ParseCommandLine({"--autoplay", "--speed", "fastest"}, error);
    ASSERT_TRUE(timed) << error;
    EXPECT_EQ(timed->speed, GameSpeed::Speed::Fastest);
    auto shot = velmora_app::ParseCommandLine({"--watch", "--frames", "600", "--screenshot", "w.png"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_FALSE(velmora_app::ParseCommandLine({}, error)->speed) << "the stored setting unless given";
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--watch", "--autoplay"},         // one player at a time
                                               {"--watch", "--play", "classic"},  // a table for you
                                               {"--watch", "--title"},            // not a table
                                               {"--watch", "--tables", "3"},      // endless
                                               {"--watch", "--report", "r.json"}, // nothing reported
                                               {"--speed", "warp"},               // no such speed
                                               {"--speed", "Fast"},               // names as stored
                                               {"--mode", "classic"}}) {          // no one to play it
        EXPECT_FALSE(velmora_app::ParseCommandLine(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(AutoplayProgram, PlaysATableAndWritesTheReport) {
    testing_support::TempDir dir;
    auto report = dir.path() / "r.json";
    // The binary's path is a string literal joined to its neighbours; the single quotes keep a
    // path with spaces as one shell word.
    std::string cmd = "'" VELMORA_BINARY "' --headless --autoplay --tables 1 --seed 4 --data-dir '" +
                      (dir.path() / "data").string() + "' --report '" + report.string() + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // The value is a wait status, not an exit code: WEXITSTATUS means something only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto text = engine::FileSystem::ReadFile(report);
    ASSERT_TRUE(text);
    auto json = engine::ParseOrderedJson(*text);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["seed"], 4);
    EXPECT_EQ((*json)["mode"], "classic");
    EXPECT_EQ((*json)["tables"].size(), 1u);
    // A winner shows that the table was played to its end rather than cut short.
    EXPECT_NE((*json)["tables"][0]["winner"], nullptr);
    EXPECT_EQ((*json)["invariantViolations"], 0);
}

// The line of totals names the longest frame only when asked to time the frames.
TEST(AutoplayProgram, TheLongestFrameIsReportedOnlyWithFrameStats) {
    for (bool timed : {false, true}) {
        testing_support::TempDir dir;
        std::string cmd = "'" VELMORA_BINARY "' --headless --autoplay --tables 1 --seed 4 --data-dir '" +
                          dir.path().string() + "'" + (timed ? " --frame-stats" : "") + " 2>/dev/null";
        std::FILE* out = ::popen(cmd.c_str(), "r");
        ASSERT_TRUE(out);
        std::string text;
        char buffer[512];
        // Read to the end before pclose, so the child is never stuck on a full pipe or cut off
        // while still printing.
        while (size_t n = std::fread(buffer, 1, sizeof buffer, out))
            text.append(buffer, n);
        int status = ::pclose(out);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(text.starts_with("autoplay: 1 tables, ")) << text;
        EXPECT_TRUE(text.find(" rounds a second") != std::string::npos) << text;
        // Comparing with the flag checks both directions: the text must be there with the option
        // and absent without it.
        EXPECT_EQ(text.find(", longest frame ") != std::string::npos, timed) << text;
        EXPECT_EQ(text.find(" ms of processor time\n") != std::string::npos, timed) << text;
    }
}

// SIGINT or SIGTERM in the middle of a long run: the tables played are in the report (the
// one in play cut short), the scratch data folder is gone and the status is the signal's.
TEST(AutoplayProgram, AStopSignalWritesTheTablesPlayedAndCleansUp) {
    using namespace std::chrono_literals;
    // The statuses follow the shell's rule of 128 plus the signal's number: SIGINT is 2, giving
    // 130, and SIGTERM is 15, giving 143. The program has to exit with them itself, since a death
    // by the signal would fail the WIFEXITED check below.
    struct Case {
        int signal;
        const char* name;
        int status;
    } cases[] = {{SIGINT, "SIGINT", 130}, {SIGTERM, "SIGTERM", 143}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto scratch = dir.path() / "tmp", report = dir.path() / "r.json",
                   output = dir.path() / "out.txt";
        std::filesystem::create_directories(scratch);
        // The report is written beside its name as the tables end; the first write out of its
        // buffer comes once a table is over.
        int watch = ::inotify_init1(IN_CLOEXEC);
        // The watch is in place before the fork, so no write by the child can be missed. It covers
        // this folder only, not what happens inside the scratch folder.
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_MODIFY), 0);

        // So many tables that the run is still going when the signal comes. No data folder is
        // named, so the run makes a scratch one under TMPDIR, which the end of the test expects to
        // find empty.
        std::vector<std::string> args = {VELMORA_BINARY, "--headless", "--autoplay", "--tables",
                                         "1000000",      "--seed",     "3",          "--report",
                                         report.string()};
        // The inherited TMPDIR is left out below, as with two entries of the same name it would be
        // unclear which one counts.
        std::vector<std::string> env = {"TMPDIR=" + scratch.string()};
        for (char** e = environ; *e; ++e)
            if (!std::string(*e).starts_with("TMPDIR=")) env.push_back(*e);
        // These pointers lead into the strings of args and env, which must not change from here
        // on. They are built before the fork so that the child has nothing to allocate.
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        for (auto& e : env)
            envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            // As a shell's foreground job gets them, whatever the test runner was given.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            // A blocked signal stays blocked across execve, so the mask is emptied as well as the
            // handlers reset.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // The descriptor itself closes at execve, while its copies on 1 and 2 stay open.
            // Status 127 is reached only if execve fails.
            int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        // A failed fork gives -1, which must not reach kill below: there it means every process
        // the user may signal.
        ASSERT_GT(pid, 0);
        // This descriptor becomes readable when the child ends, so one poll waits for both the
        // file and the process. Should it be -1, poll ignores it and the deadline still bounds the
        // wait.
        int process = int(::syscall(SYS_pidfd_open, pid, 0));
        bool written = false, ended = false;
        auto deadline = std::chrono::steady_clock::now() + 180s; // a table under the sanitizers
        while (!written && !ended && std::chrono::steady_clock::now() < deadline) {
            pollfd fds[] = {{watch, POLLIN, 0}, {process, POLLIN, 0}};
            // A timeout or an interrupted call just goes round again; the one-second limit makes
            // sure the deadline is looked at.
            if (::poll(fds, 2, 1000) <= 0) continue;
            // The loop is not left here, so a file event that arrived in the same round is still
            // read.
            if (fds[1].revents & POLLIN) ended = true;
            if (fds[0].revents & POLLIN) {
                // Aligned because the events are read in place as structures; one read may return
                // several.
                alignas(inotify_event) char events[4096];
                ssize_t n = ::read(watch, events, sizeof events);
                for (ssize_t at = 0; at < n;) {
                    auto* e = reinterpret_cast<inotify_event*>(events + at);
                    // The child's output file is in the same folder and raises events too, so the
                    // name decides. Only the start is compared, as the rest of the temporary name
                    // varies.
                    if (e->len && std::string(e->name).starts_with("r.json.tmp-")) written = true;
                    // The name's length includes its padding, so a 16-byte header with a length of
                    // 32 puts the next event 48 bytes on.
                    at += ssize_t(sizeof(inotify_event) + e->len);
                }
            }
        }
        // Only an expectation, so the child is still killed and reaped after a failure. With
        // nothing written it gets SIGKILL, which it cannot ignore, so waitpid returns. A child
        // that has already ended keeps its id until waitpid, so the signal cannot hit another
        // process.
        EXPECT_TRUE(written) << "no table was written before the run " << (ended ? "ended" : "timed out");
        ::kill(pid, written ? c.signal : SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (int fd : {watch, process})
            if (fd >= 0) ::close(fd);
        // Read after the child has been reaped, so the text is complete; it also goes with the
        // failures below.
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(WIFEXITED(status)) << text.str();
        EXPECT_EQ(WEXITSTATUS(status), c.status) << text.str();

        auto json = engine::FileSystem::ReadFile(report);
        ASSERT_TRUE(json) << text.str();
        // Parsed without exceptions: broken text gives a discarded value, which the next line
        // turns into a failure.
        auto parsed = report_check::Json::parse(*json, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded());
        report_check::Tally tally;
        report_check::CheckReport(parsed, {}, "r.json", tally);
        for (auto& fault : tally.faults)
            ADD_FAILURE() << fault;
        // The tally counts a cut-short table among its tables: 5 tables with 1 cut short are 4
        // played, and both printed lines must say 4.
        int played = tally.tables - tally.cutShort;
        EXPECT_GE(played, 1);
        // Tables cut short can be at most the one in play when the signal came.
        EXPECT_LE(tally.cutShort, 1);
        EXPECT_NE(text.str().find("autoplay: " + std::to_string(played) + " tables, "), std::string::npos)
            << text.str();
        EXPECT_NE(text.str().find("velmora: autoplay stopped by " + std::string(c.name) + " after " +
                                  std::to_string(played) + " of 1000000 tables\n"),
                  std::string::npos)
            << text.str();
        EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the scratch data folder is left behind";
        std::vector<std::string> left;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            left.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before the
        // comparison. A leftover temporary report would show up as an extra name.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"out.txt", "r.json", "tmp"})) << "no half-written report";
    }
}

} // namespace
