/*
 * Runs the server binary as a child process and talks to it through its standard output and exit
 * status. The constructor starts it and reads one line to learn the port, and stopping asks
 * politely first and kills after a time limit. The one-shot run shares the same spawning and
 * reading, but reads to the end of the output before collecting the exit status.
 */
#include "tests/support/ServerProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

// Spawns the server with stdout on a pipe (returned) and stderr in `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log, int& readEnd) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program. The copy made onto its stdout
    // does not inherit the flag, so that one stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    std::vector<std::string> all{VELMORA_SERVER};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, VELMORA_SERVER, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent has closed its own write end by now; were it still open, the reader would not see
    // the end of the output when the child exits.
    readEnd = fds[0];
    return pid;
}

// Reads until the pipe closes, or only the first line; gives up after `limit`.
std::string ReadOut(int fd, bool firstLineOnly, std::chrono::seconds limit) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Worked out anew on each turn, so the limit covers the whole read and not each wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) break;
        char c[256];
        // One byte at a time in first-line mode, so reading ends exactly at the newline.
        ssize_t n = ::read(fd, c, firstLineOnly ? 1 : sizeof c);
        if (n <= 0) break;
        out.append(c, size_t(n));
        if (firstLineOnly && out.back() == '\n') break;
    }
    return out;
}

} // namespace

ServerProcess::ServerProcess(std::optional<std::filesystem::path> data)
    : data_(data ? *data : dir_.path() / "data") {
    std::filesystem::create_directories(data_);
    int out = -1;
    pid_ = Spawn({"--port", "0", "--data", data_.string()}, dir_.path() / "server.log", out);
    if (pid_ < 0) return;
    std::string line = ReadOut(out, true, std::chrono::seconds(20));
    ::close(out);
    const std::string prefix = "listening on 127.0.0.1:";
    // Any other line, or none in time, leaves the port at 0 and ok() false. The process id is
    // kept, so Stop still ends the child.
    if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
}

ServerProcess::~ServerProcess() {
    Stop();
}

std::string ServerProcess::log() const {
    std::ifstream in(dir_.path() / "server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServerProcess::Stop() {
    // Also the case after an earlier Stop, which makes the destructor's call harmless.
    if (pid_ < 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t done = 0;
    // WNOHANG returns 0 while the child still runs, which lets the loop watch the deadline.
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        status = -1;
    }
    pid_ = -1;
    port_ = 0;
    if (status == -1) return -1;
    // A child ended by a signal gives 128 plus its number, as shells do: 15 for SIGTERM gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ServerProcess::Run(const std::vector<std::string>& args, std::string* out) {
    TempDir dir;
    int read = -1;
    pid_t pid = Spawn(args, dir.path() / "stderr", read);
    if (pid < 0) return -1;
    // Reading comes before waiting, since a child that fills the pipe would block and not exit.
    std::string text = ReadOut(read, false, std::chrono::seconds(20));
    ::close(read);
    if (out) *out = text;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace testing_support
