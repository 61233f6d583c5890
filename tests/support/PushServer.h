/*
 * Keeps a queue of messages per token and serves it by long polling. Registering creates a queue,
 * sending appends to it and wakes the pollers, and a poll sleeps until its queue holds something,
 * then takes the lot. The handlers run on the server's own threads and share the queues under one
 * mutex with one condition variable, while the test's thread reads counters and calls the helpers.
 * The constructor returns once the server is running, and the destructor releases sleeping polls
 * before joining.
 */
#pragma once
// A push server on 127.0.0.1 speaking the game's push protocol, for the push client's tests:
//   POST /push/register -> {"token":"<hex>"}
//   GET  /push/poll?token=T&wait=S -> {"messages":[...]} once there are some, or after S seconds
//   POST /push/send {"token","title","body"}
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class PushServer {
public:
    PushServer() {
        server_.Post("/push/register", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // The counter is not reset by Forget, so a client that registers again gets a token it
            // has not had before.
            std::string token = "a1b2c3d4e5f6" + std::to_string(1000 + next_++);
            // Indexing creates the empty queue, and its presence in the map is what makes the
            // token known to poll and send.
            queues_[token];
            ++registrations_;
            res.set_content(nlohmann::json{{"token", token}}.dump(), "application/json");
        });
        server_.Get("/push/poll", [this](const httplib::Request& req, httplib::Response& res) {
            std::string token = req.get_param_value("token");
            int wait = std::atoi(req.get_param_value("wait").c_str());
            std::unique_lock lock(mutex_);
            ++polls_;
            if (!queues_.count(token)) {
                res.status = 404;
                return;
            }
            ++waiting_;
            changed_.notify_all();
            // The mutex is released while sleeping, so a send or Forget can get in. The wait ends
            // on shutdown, on a forgotten token, on a message, or when the time is up; the last
            // leads to an empty list.
            changed_.wait_for(lock, std::chrono::seconds(wait), [&] {
                auto it = queues_.find(token);
                return stopping_ || it == queues_.end() || !it->second.empty();
            });
            --waiting_;
            // Forget may have run during the sleep. Without this second look, the indexing below
            // would bring the token back.
            if (!queues_.count(token)) {
                res.status = 404;
                return;
            }
            nlohmann::json messages = nlohmann::json::array();
            for (const auto& m : queues_[token])
                messages.push_back(m);
            // Emptied under the same lock that covered the copying, so a message is handed out
            // once and none slips in between.
            queues_[token].clear();
            res.set_content(nlohmann::json{{"messages", messages}}.dump(), "application/json");
        });
        server_.Post("/push/send", [this](const httplib::Request& req, httplib::Response& res) {
            // Parsing with exceptions off turns malformed text into a discarded value, answered
            // below with 404.
            auto json = nlohmann::json::parse(req.body, nullptr, false);
            std::lock_guard lock(mutex_);
            if (json.is_discarded() || !queues_.count(json.value("token", ""))) {
                res.status = 404;
                return;
            }
            queues_[json["token"]].push_back(
                {{"title", json.value("title", "")}, {"body", json.value("body", "")}});
            changed_.notify_all();
            res.set_content("{}", "application/json");
        });
        // Bound before the thread starts, so the port is known here and is not written from two
        // threads.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~PushServer() {
        {
            // The lock must be let go before the server is stopped: a woken poll needs it to
            // finish, and stopping waits for the handlers.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        server_.stop();
        thread_.join();
    }
    PushServer(const PushServer&) = delete;
    PushServer& operator=(const PushServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    int registrations() const { return registrations_; }
    int polls() const { return polls_; }
    // Clients holding a poll open now.
    int waiting() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    // Forgets every token, as a server whose data was wiped.
    void Forget() {
        std::lock_guard lock(mutex_);
        queues_.clear();
        changed_.notify_all();
    }
    // Sends through the protocol's own endpoint, as another program would; the HTTP status.
    int Send(const std::string& token, const std::string& title, const std::string& body) {
        httplib::Client client("127.0.0.1", port_);
        auto res = client.Post("/push/send",
                               nlohmann::json{{"token", token}, {"title", title}, {"body", body}}.dump(),
                               "application/json");
        // 0 means that no response came back at all.
        return res ? res->status : 0;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::vector<nlohmann::json>> queues_;
    // Atomic because the accessors read them without the mutex; the plain counters below are
    // touched under it.
    std::atomic<int> registrations_ = 0, polls_ = 0;
    int waiting_ = 0, next_ = 0;
    bool stopping_ = false;
};

} // namespace testing_support
