#pragma once
// Push messages of velmora-server: registered tokens, each with its queue of messages, and
// long polls that wait for the next one. Kept in memory: a restart forgets every token.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmora_server {

struct PushMessage {
    std::string title, body;
};

class PushQueue {
public:
    static constexpr size_t kMaxQueued = 256;  // per token, so a token nobody polls stays small
    static constexpr size_t kMaxTokens = 4096; // so registering in a loop cannot fill the memory

    enum class Sent { Queued, UnknownToken, Full };

    // A fresh token: 32 hex digits from the system's random source; nullopt when there are
    // kMaxTokens already.
    std::optional<std::string> Register();
    Sent Send(const std::string& token, PushMessage message);
    // The messages waiting for `token`, waiting up to `wait` for one to come when there are
    // none (or until Shutdown); nullopt for a token never registered.
    std::optional<std::vector<PushMessage>> Poll(const std::string& token, std::chrono::milliseconds wait);
    // Wakes every poll, which answers at once from then on.
    void Shutdown();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::deque<PushMessage>> queues_;
    bool shutdown_ = false;
};

} // namespace velmora_server
