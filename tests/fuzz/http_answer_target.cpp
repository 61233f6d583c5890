// HTTP answers as the game reads them: a server on this machine answers every request with the
// input's bytes, status line, headers and body as they come. Whatever it sends, the request
// ends, as a success or with error text, its headers are split and trimmed, and a picture
// request that succeeds holds a picture.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/Http.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// One connection at a time on 127.0.0.1: read the request's head, send the answer, close.
class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::perror("velmora fuzz: no loopback server");
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    void answer(std::string bytes) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(bytes);
    }

private:
    void serve() {
        while (!stopping_) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string head;
            char buffer[4096];
            while (head.find("\r\n\r\n") == head.npos && head.size() < 65536) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, size_t(n));
            }
            std::string bytes;
            {
                std::lock_guard lock(mutex_);
                bytes = answer_;
            }
            for (size_t sent = 0; sent < bytes.size();) {
                ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            ::close(client);
        }
    }

    int listener_ = -1, port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string answer_;
    std::thread thread_;
};

// No spaces or tabs around a name or a value, as HTTP allows there, and no line break after.
bool trimmed(const std::string& s) {
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    return s.empty() || (!space(s.front()) && !space(s.back()) && s.back() != '\r' && s.back() != '\n');
}

class HttpAnswerTarget : public fuzz::Target {
public:
    HttpAnswerTarget() { engine::Debug::setLogEnabled(false); }
    ~HttpAnswerTarget() override { engine::Http::Shutdown(); }

    // The first byte asks for a picture or for text; the rest is the answer.
    void Run(std::span<const uint8_t> input) override {
        bool picture = !input.empty() && (input[0] & 1);
        server_.answer(std::string(fuzz::Text(input.empty() ? input : input.subspan(1))));
        engine::HttpOptions options;
        options.timeout = std::chrono::milliseconds(2000);
        options.maxResponseBytes = 64 * 1024;
        std::string url = "http://127.0.0.1:" + std::to_string(server_.port()) + "/";
        auto request = picture ? engine::Http::GetTexture(url, options) : engine::Http::Get(url, {}, options);
        while (!request->isDone()) {
            engine::Http::Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        engine::Http::Poll(); // the completion is reported
        fuzz::Check(request->succeeded() != !request->error().empty(), "a request succeeds or says why not");
        fuzz::Check(!request->succeeded() || request->status() < 400, "an error status never succeeds");
        for (auto& [name, value] : request->headers()) {
            fuzz::Check(trimmed(name) && trimmed(value), "header names and values are trimmed");
            (void)request->header(name);
        }
        if (picture && request->succeeded())
            fuzz::Check(!request->texture().empty(), "a picture request that succeeds holds a picture");
    }

private:
    LoopbackServer server_;
};

} // namespace

VELMORA_FUZZ_TARGET("http-answer", HttpAnswerTarget);
