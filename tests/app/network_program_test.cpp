// velmora and the network: which runs use it, and that a check still waiting for its answer
// never holds up the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "tests/engine/platform/SilentPeer.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

TEST(NetworkCommandLine, OnlyAPlayedGameUsesTheNetworkUnlessAsked) {
    struct Case {
        std::vector<std::string> args;
        bool network;
    } cases[] = {
        {{}, true},
        {{"--play", "oklahoma"}, true},
        {{"--title"}, true},
        {{"--frames", "60"}, false},
        {{"--frames", "60", "--network"}, true},
        {{"--headless", "--autoplay"}, false},
        {{"--headless", "--autoplay", "--network"}, true},
        {{"--script", "turn.txt"}, false},
        {{"--script", "turn.txt", "--network"}, true},
    };
    for (const Case& c : cases) {
        std::string error, name;
        for (const auto& arg : c.args)
            name += arg + " ";
        auto line = velmora_app::ParseCommandLine(c.args, error);
        ASSERT_TRUE(line) << name << error;
        EXPECT_EQ(velmora_app::UsesNetwork(*line), c.network) << name;
        EXPECT_EQ(line->networkCheck, "") << name << ": the engine's address unless one is given";
    }
    std::string error;
    auto given = velmora_app::ParseCommandLine({"--network-check", "http://127.0.0.1:9/ok"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->networkCheck, "http://127.0.0.1:9/ok");
    EXPECT_FALSE(velmora_app::ParseCommandLine({"--network-check"}, error));
}

// What the child does before it becomes velmora; only async-signal-safe calls after the fork.
struct StalledLookup {
    std::string resolvConf; // a resolver configuration naming 127.0.0.1 as the name server
    std::string uidMap, gidMap;
};

// A network of the child's own whose name server takes every query and never answers, as on
// a machine whose network is down: a name lookup hangs for the resolver's whole timeout.
// False when the system allows no namespaces.
bool EnterStalledLookup(const StalledLookup& s) {
    bool root = ::geteuid() == 0;
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET | (root ? 0 : CLONE_NEWUSER)) != 0) return false;
    auto write = [](const char* path, const std::string& text) {
        int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        if (fd >= 0) ::close(fd);
        return ok;
    };
    if (!root && (!write("/proc/self/setgroups", "deny") || !write("/proc/self/uid_map", s.uidMap) ||
                  !write("/proc/self/gid_map", s.gidMap)))
        return false;
    // Private first, so the configuration below is seen inside this namespace only.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(s.resolvConf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
        return false;
    int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::memcpy(loopback.ifr_name, "lo", 3);
    bool up = control >= 0 && ::ioctl(control, SIOCGIFFLAGS, &loopback) == 0;
    loopback.ifr_flags = short(loopback.ifr_flags | IFF_UP);
    up = up && ::ioctl(control, SIOCSIFFLAGS, &loopback) == 0;
    if (control >= 0) ::close(control);
    // Bound and never read; velmora inherits it, so it lasts as long as the run.
    int server = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return up && server >= 0 && ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

constexpr int kNoSandbox = 125; // the child's status when it cannot set up the stalled lookup

struct Watched {
    bool ended = false;      // within the run's limit
    int status = -1;         // the exit status, -1 for a signal
    double afterReport = -1; // seconds from the report's appearance to the end; -1: none
    std::string output;      // stdout and stderr
};

// Runs velmora with `args`, noting when `report` appears in its folder and when the process
// ends. inotify and a process descriptor give both moments without polling.
Watched RunWatched(std::vector<std::string> args, const std::filesystem::path& report,
                   const StalledLookup* sandbox) {
    Watched w;
    std::string outputPath = report.string() + ".out";
    int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 ||
        ::inotify_add_watch(watch, report.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
        return w;
    args.insert(args.begin(), VELMORA_BINARY);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0) {
        if (sandbox && !EnterStalledLookup(*sandbox)) ::_exit(kNoSandbox);
        int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int process = int(::syscall(SYS_pidfd_open, pid, 0));
    auto deadline = std::chrono::steady_clock::now() + 180s; // a whole table under the sanitizers
    std::chrono::steady_clock::time_point reportAt{};
    bool reported = false;
    while (process >= 0 && !w.ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left <= 0ms) break;
        pollfd fds[] = {{watch, POLLIN, 0}, {process, POLLIN, 0}};
        if (::poll(fds, 2, int(left.count())) <= 0) continue;
        auto now = std::chrono::steady_clock::now();
        if (fds[0].revents & POLLIN) {
            alignas(inotify_event) char events[4096];
            ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                auto* e = reinterpret_cast<inotify_event*>(events + at);
                if (e->len && report.filename() == e->name && !reported) {
                    reported = true;
                    reportAt = now;
                }
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        if (fds[1].revents & POLLIN) {
            w.ended = true;
            if (reported) w.afterReport = std::chrono::duration<double>(now - reportAt).count();
        }
    }
    if (!w.ended) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    w.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (int fd : {watch, process})
        if (fd >= 0) ::close(fd);
    std::ifstream in(outputPath);
    std::stringstream text;
    text << in.rdbuf();
    w.output = text.str();
    return w;
}

class NetworkProgram : public ::testing::Test {
protected:
    // Plays one table headless with `network` added to its options.
    Watched Play(const std::vector<std::string>& network, const StalledLookup* sandbox = nullptr) {
        auto run = dir.path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(run / "data");
        std::vector<std::string> args = {"--headless", "--autoplay",
                                         "--tables",   "1",
                                         "--seed",     "4",
                                         "--data-dir", (run / "data").string(),
                                         "--report",   (run / "r.json").string()};
        args.insert(args.end(), network.begin(), network.end());
        return RunWatched(args, run / "r.json", sandbox);
    }

    // Far below the check's timeout (5 s) and the resolver's (30 s below), and far above what
    // an exit takes under the sanitizers.
    static void ExpectEndedSoonAfterItsReport(const Watched& w, const std::string& name) {
        ASSERT_TRUE(w.ended) << name << ": still running after 3 minutes\n" << w.output;
        EXPECT_EQ(w.status, 0) << name << "\n" << w.output;
        ASSERT_GE(w.afterReport, 0) << name << ": ended without writing its report\n" << w.output;
        std::printf("%s: ended %.3f s after its report\n", name.c_str(), w.afterReport);
        EXPECT_LT(w.afterReport, 2.0) << name << "\n" << w.output;
    }

    TempDir dir;
    int runs = 0;
};

// Without --network nothing is asked, even with an address to ask; with it, the check is
// still waiting for its answer at the end, and the exit drops it.
TEST_F(NetworkProgram, AskedOnlyWithNetworkAndNeverWaitedForAtTheEnd) {
    struct Case {
        const char* name;
        bool network;
        int connections;
    } cases[] = {
        {"no --network", false, 0},
        {"--network, the check's peer never answers", true, 1},
    };
    for (const Case& c : cases) {
        platform_test::SilentPeer peer;
        std::vector<std::string> options = {"--network-check", peer.url()};
        if (c.network) options.push_back("--network");
        Watched w = Play(options);
        ExpectEndedSoonAfterItsReport(w, c.name);
        EXPECT_EQ(peer.settledConnections(), c.connections) << c.name;
    }
}

// With the network down a name lookup takes the resolver's whole timeout; the exit does not
// wait for it.
TEST_F(NetworkProgram, NeverWaitsForANameLookupAtTheEnd) {
    StalledLookup stalled;
    stalled.resolvConf = (dir.path() / "resolv.conf").string();
    std::ofstream(stalled.resolvConf) << "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n";
    stalled.uidMap = "0 " + std::to_string(::geteuid()) + " 1";
    stalled.gidMap = "0 " + std::to_string(::getegid()) + " 1";
    Watched w = Play({"--network", "--network-check", "http://check.velmora.test/generate_204"}, &stalled);
    if (w.status == kNoSandbox) GTEST_SKIP() << "this system gives a test no network namespace";
    ExpectEndedSoonAfterItsReport(w, "the check's name lookup never ends");
}

} // namespace
