#pragma once
// Push messages from a push server over plain HTTP: one registration gives a token, then a
// long poll per batch of messages. Everything goes through Http, so nothing here waits on the
// network; Update, called once a frame, starts the next request when none is out.
//
//   POST <server>/push/register                 -> {"token":"<hex>"}
//   GET  <server>/push/poll?token=T&wait=S      -> {"messages":[{"title":"..","body":".."}]}
//
// The token is a credential: it is handed to onToken and sent to the server, never logged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpRequest;

struct PushMessage {
    std::string title, body; // clean UTF-8 without control characters, bounded in length
};

class PushClient {
public:
    struct Handlers {
        std::function<void(const std::string& token)> onToken; // a token newly registered
        std::function<void(const PushMessage&)> onMessage;
        std::function<void(const std::string& problem)> onProblem; // never carries the token
    };
    static constexpr int kWaitSeconds = 25;      // how long the server may hold a poll
    static constexpr double kFirstRetry = 2;     // seconds after a failure, doubled up to
    static constexpr double kLongestRetry = 120; // this
    static constexpr size_t kMaxTitle = 120, kMaxBody = 1000;
    static constexpr size_t kMaxResponseBytes = 256 << 10;

    // `server` is the push server's address (http or https, no trailing slash needed);
    // `token` one kept from an earlier run, or empty to register.
    PushClient(std::string server, std::string token, Handlers handlers);
    ~PushClient(); // cancels what is out
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    // `now` in real seconds (Time::unscaledTime).
    void Update(double now);

    const std::string& token() const { return token_; }
    const std::string& server() const { return server_; }
    bool busy() const { return request_ != nullptr; }

    // What an answer holds; nothing when it is not of the protocol's shape.
    static std::string ReadToken(std::string_view body);
    static bool ReadMessages(std::string_view body, std::vector<PushMessage>* messages);
    static std::string CleanText(std::string_view text, size_t maxBytes);

private:
    void registerToken();
    void poll();
    void failed(const std::string& problem);

    std::string server_, token_;
    Handlers handlers_;
    std::shared_ptr<HttpRequest> request_;
    double now_ = 0, retryAt_ = 0, retryDelay_ = kFirstRetry;
};

} // namespace engine
