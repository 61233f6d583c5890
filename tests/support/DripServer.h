#pragma once
// A peer on 127.0.0.1 that takes every connection, reads the request and then sends a whole,
// well-formed answer one byte a second: a transfer that never stalls outright but would take
// minutes to end. Each connection is served on a thread of its own; the bytes sent and the
// connections closed by the other side are counted.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

class DripServer {
public:
    // `body` is answered with status 200, a length and `type`.
    explicit DripServer(std::string body, std::string type = "application/json",
                        std::chrono::milliseconds gap = std::chrono::seconds(1))
        : gap_(gap) {
        answer_ = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                  "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                  body;
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~DripServer() {
        stopping_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> served;
        {
            std::lock_guard lock(mutex_);
            served.swap(served_);
        }
        for (auto& t : served)
            t.join();
        if (listener_ >= 0) ::close(listener_);
    }
    DripServer(const DripServer&) = delete;
    DripServer& operator=(const DripServer&) = delete;

    bool ok() const { return port_ > 0; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }
    // Bytes of answers written so far, over every connection.
    int bytesSent() const { return bytesSent_; }
    // Connections the other side closed before the whole answer was out.
    int abandoned() const { return abandoned_; }
    size_t answerSize() const { return answer_.size(); }

private:
    // Waits up to `ms` for `events` on `fd`, waking often enough to notice a stop.
    bool wait(int fd, short events, std::chrono::milliseconds ms) const {
        auto until = std::chrono::steady_clock::now() + ms;
        while (!stopping_) {
            pollfd p{fd, events, 0};
            if (::poll(&p, 1, 20) > 0) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
        }
        return false;
    }

    void acceptLoop() {
        while (!stopping_) {
            if (!wait(listener_, POLLIN, std::chrono::hours(1))) continue;
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++connections_;
            std::lock_guard lock(mutex_);
            served_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) {
        // The request's head, whatever it asks.
        std::string request;
        char buffer[4096];
        while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!wait(fd, POLLIN, std::chrono::seconds(10))) break;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        for (size_t at = 0; at < answer_.size() && !stopping_; ++at) {
            if (::send(fd, &answer_[at], 1, MSG_NOSIGNAL) != 1) {
                ++abandoned_;
                break;
            }
            ++bytesSent_;
            // A close by the client shows as readable with nothing to read.
            if (wait(fd, POLLIN, gap_)) {
                if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) {
                    ++abandoned_;
                    break;
                }
            }
        }
        ::close(fd);
    }

    std::chrono::milliseconds gap_;
    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> served_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> connections_ = 0, bytesSent_ = 0, abandoned_ = 0;
};

} // namespace testing_support
