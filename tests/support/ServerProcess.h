#pragma once
// velmora-server run by a test: started on a free port of 127.0.0.1 with a data folder of its
// own (or a given one), stopped when the object goes.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace testing_support {

class ServerProcess {
public:
    // A fresh data folder, or `data` (made when missing) to run on a previous run's records.
    explicit ServerProcess(std::optional<std::filesystem::path> data = std::nullopt);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Started and told its port on its first line.
    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& data() const { return data_; }
    // What it wrote to stderr so far.
    std::string log() const;
    // Asks it to stop (SIGTERM) and waits: its exit status, or -1 when it had to be killed.
    int Stop();

    // Runs the binary with `args` to its end: its exit status, and its stdout in `out`.
    static int Run(const std::vector<std::string>& args, std::string* out = nullptr);

private:
    TempDir dir_;
    std::filesystem::path data_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace testing_support
