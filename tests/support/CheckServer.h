#pragma once
// Local peers for connectivity checks: an address that answers with a chosen status, and a
// port where nothing listens.
#include <arpa/inet.h>
#include <atomic>
#include <httplib.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// A check address on 127.0.0.1 that answers with `status`, counting the requests it gets.
class CheckServer {
public:
    explicit CheckServer(int status) {
        server_.Get("/generate_204", [this, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            ++hits_;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop is up would be lost, and join() would wait forever.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~CheckServer() {
        server_.stop();
        thread_.join();
    }
    CheckServer(const CheckServer&) = delete;
    CheckServer& operator=(const CheckServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/generate_204"; }
    int hits() const { return hits_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_ = 0;
};

// A port nothing listens on: bound once by the system, then released.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace testing_support
