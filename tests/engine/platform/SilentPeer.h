#pragma once
// A peer that never answers, for the platform tests and the program's.
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform_test {

// A TCP listener on 127.0.0.1 that accepts every connection, reads what it is sent and never
// answers: a request to it stays pending until its own timeout. It counts the connections
// made to it and those the other side has closed.
class SilentPeer {
public:
    SilentPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(listener_, 8) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
        if (::pipe2(stop_, O_CLOEXEC) == 0) thread_ = std::thread([this] { serve(); });
    }
    ~SilentPeer() {
        if (thread_.joinable()) {
            char byte = 0;
            (void)!::write(stop_[1], &byte, 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0) ::close(fd);
    }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    std::string url(const std::string& path = "/generate_204") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    // Every connection made so far, none of them still waiting to be accepted: the peer's own
    // connection, once accepted, has every earlier one accepted before it.
    int settledConnections() {
        // Bound before it connects, so its port is known before the peer can accept it.
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            {
                std::lock_guard lock(mutex_);
                own_.push_back(ntohs(address.sin_port));
            }
            sockaddr_in to = loopback(port_);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
                std::unique_lock lock(mutex_);
                changed_.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return ownAccepted_ == own_.size(); });
            }
        }
        ::close(fd);
        return connections();
    }
    // Waits, up to `limit`, until at least `n` connections were closed by the other side.
    bool waitForClosed(int n, std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return closed_ >= n; });
    }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void serve() {
        std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        std::vector<bool> own = {false, false}; // beside fds: the peer's own connections
        while (::poll(fds.data(), fds.size(), -1) >= 0 && !fds[0].revents) {
            if (fds[1].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t size = sizeof from;
                int peer = ::accept4(listener_, reinterpret_cast<sockaddr*>(&from), &size, SOCK_CLOEXEC);
                if (peer >= 0) {
                    std::lock_guard lock(mutex_);
                    bool mine = std::find(own_.begin(), own_.end(), ntohs(from.sin_port)) != own_.end();
                    mine ? ++ownAccepted_ : ++accepted_;
                    fds.push_back({peer, POLLIN, 0});
                    own.push_back(mine);
                    changed_.notify_all();
                }
            }
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                char data[4096];
                if (::recv(fds[i].fd, data, sizeof data, 0) > 0) continue; // heard, never answered
                ::close(fds[i].fd);
                std::lock_guard lock(mutex_);
                if (!own[i]) ++closed_;
                fds.erase(fds.begin() + long(i));
                own.erase(own.begin() + long(i));
                --i;
                changed_.notify_all();
            }
        }
        for (size_t i = 2; i < fds.size(); ++i)
            ::close(fds[i].fd);
    }

    int listener_ = -1, port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int accepted_ = 0, closed_ = 0;
    std::vector<int> own_; // the local ports of the peer's own connections
    size_t ownAccepted_ = 0;
};

} // namespace platform_test
