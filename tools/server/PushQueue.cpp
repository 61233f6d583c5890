/*
 * Holds a message queue for each token, guarded by one mutex and one condition variable. Register
 * creates a queue, Send appends to it and wakes the waiting polls, and Poll sleeps until its own
 * queue has something, the wait runs out or Shutdown is called, then empties the queue.
 */
#include "tools/server/PushQueue.h"

#include <random>

namespace velmora_server {

std::optional<std::string> PushQueue::Register() {
    static const char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::lock_guard lock(mutex_);
    if (queues_.size() >= kMaxTokens) return std::nullopt;
    for (;;) {
        std::string token;
        for (int i = 0; i < 4; ++i) {
            uint32_t bits = random();
            // Takes the lowest four bits first: 0x1a becomes "a1000000".
            for (int j = 0; j < 8; ++j, bits >>= 4)
                token += kHex[bits & 15];
        }
        if (queues_.emplace(token, std::deque<PushMessage>{}).second) return token;
    }
}

PushQueue::Sent PushQueue::Send(const std::string& token, PushMessage message) {
    {
        std::lock_guard lock(mutex_);
        auto it = queues_.find(token);
        if (it == queues_.end()) return Sent::UnknownToken;
        if (it->second.size() >= kMaxQueued) return Sent::Full;
        it->second.push_back(std::move(message));
    }
    // Polls for different tokens share one condition variable, so all must wake and look at their
    // own queue.
    changed_.notify_all();
    return Sent::Queued;
}

std::optional<std::vector<PushMessage>> PushQueue::Poll(const std::string& token,
                                                        std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    auto it = queues_.find(token);
    if (it == queues_.end()) return std::nullopt;
    // Entries are never erased, so `it` stays valid while the lock is let go.
    changed_.wait_for(lock, wait, [&] { return shutdown_ || !it->second.empty(); });
    std::vector<PushMessage> out(std::make_move_iterator(it->second.begin()),
                                 std::make_move_iterator(it->second.end()));
    it->second.clear();
    return out;
}

void PushQueue::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a poll cannot miss it between its test and its sleep.
        shutdown_ = true;
    }
    changed_.notify_all();
}

} // namespace velmora_server
