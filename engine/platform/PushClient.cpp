/*
 * Talks to a push server with at most one HTTP request out at a time. Update starts the next one
 * once none is out and the retry time has come: a registration while token_ is empty, otherwise a
 * long poll. The completion callbacks clear request_ first, which lets a later Update go on.
 * Failures move retryAt_ forward by a growing delay, a good answer resets that delay, and a
 * refused token is dropped so that the cycle falls back to registering.
 */
#include "engine/platform/PushClient.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Http.h"
#include "engine/platform/Json.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

// Accepts 1 to 128 hex digits in either case. Stored tokens and the server's both pass through
// here, because poll() puts token_ into the URL as it stands.
bool isHexToken(const std::string& token) {
    return !token.empty() && token.size() <= 128 &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Parsed quietly: a bad answer is reported once by the caller, without the parser's echo of it.
std::optional<Json> parse(std::string_view body) {
    Json json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

} // namespace

std::string PushClient::CleanText(std::string_view text, size_t maxBytes) {
    std::string clean = CleanTypedText(text);
    if (clean.size() <= maxBytes) return clean;
    size_t cut = maxBytes;
    // clean[cut] is the first byte to be dropped; if it is a UTF-8 continuation byte, cutting
    // there would split a character. With maxBytes 4, "abcéd" holds é in bytes 3 and 4, so the cut
    // moves from 4 to 3 and "abc" remains.
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80)
        --cut;
    clean.resize(cut);
    return clean;
}

std::string PushClient::ReadToken(std::string_view body) {
    auto json = parse(body);
    if (!json || !json->is_object()) return {};
    auto it = json->find("token");
    if (it == json->end() || !it->is_string()) return {};
    std::string token = it->get<std::string>();
    return isHexToken(token) ? token : std::string();
}

// False means the body as a whole has the wrong shape, and messages is then untouched. One bad
// entry does not fail the batch: a field that is missing or no string stays empty, and an entry
// with both empty is dropped.
bool PushClient::ReadMessages(std::string_view body, std::vector<PushMessage>* messages) {
    auto json = parse(body);
    if (!json || !json->is_object()) return false;
    auto it = json->find("messages");
    if (it == json->end() || !it->is_array()) return false;
    for (const Json& m : *it) {
        if (!m.is_object()) continue;
        auto title = m.find("title"), text = m.find("body");
        PushMessage message;
        if (title != m.end() && title->is_string())
            message.title = CleanText(title->get<std::string>(), kMaxTitle);
        if (text != m.end() && text->is_string())
            message.body = CleanText(text->get<std::string>(), kMaxBody);
        if (message.title.empty() && message.body.empty()) continue;
        messages->push_back(std::move(message));
    }
    return true;
}

PushClient::PushClient(std::string server, std::string token, Handlers handlers)
    : server_(std::move(server)), token_(isHexToken(token) ? std::move(token) : std::string()),
      handlers_(std::move(handlers)) {
    while (!server_.empty() && server_.back() == '/')
        server_.pop_back();
}

PushClient::~PushClient() {
    // The callbacks capture this, so a request must not outlive the client.
    if (request_) request_->cancel();
}

void PushClient::Update(double now) {
    now_ = now;
    if (request_ || now < retryAt_ || server_.empty()) return;
    if (token_.empty())
        registerToken();
    else
        poll();
}

void PushClient::failed(const std::string& problem) {
    // Counted from the latest Update. Failures in a row wait 2, 4, 8, 16, 32, 64 and then 120
    // seconds.
    retryAt_ = now_ + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
    if (handlers_.onProblem) handlers_.onProblem(problem);
}

void PushClient::registerToken() {
    HttpOptions options = Http::defaults();
    options.maxResponseBytes = 4096;
    request_ = Http::Post(server_ + "/push/register", "", {{"Content-Type", "application/json"}}, options);
    request_->onDone([this](HttpRequest& r) {
        request_.reset();
        if (!r.succeeded()) return failed("push registration failed: " + r.error());
        std::string token = ReadToken(r.body());
        if (token.empty()) return failed("push registration answered without a token");
        token_ = token;
        retryDelay_ = kFirstRetry;
        if (handlers_.onToken) handlers_.onToken(token_);
    });
}

void PushClient::poll() {
    HttpOptions options = Http::defaults();
    // 40 seconds in all: the server may hold a quiet poll for 25, which must not count as a
    // timeout.
    options.timeout = std::chrono::seconds(kWaitSeconds + 15);
    options.maxResponseBytes = kMaxResponseBytes;
    // Hex only, so it needs no escaping in the query.
    request_ = Http::Get(server_ + "/push/poll?token=" + token_ + "&wait=" + std::to_string(kWaitSeconds), {},
                         options);
    request_->onDone([this](HttpRequest& r) {
        request_.reset();
        if (r.status() == 401 || r.status() == 403 || r.status() == 404 || r.status() == 410) {
            // The server no longer knows the token (its data was reset): register anew at once.
            token_.clear();
            if (handlers_.onProblem)
                handlers_.onProblem("the push server does not know this client; registering again");
            // Leaves without failed(), so retryAt_ stays in the past and the next Update
            // registers.
            return;
        }
        if (!r.succeeded()) return failed("push poll failed: " + r.error());
        std::vector<PushMessage> messages;
        if (!ReadMessages(r.body(), &messages))
            return failed("push poll answered with something else than messages");
        retryDelay_ = kFirstRetry;
        for (const PushMessage& m : messages)
            if (handlers_.onMessage) handlers_.onMessage(m);
    });
}

} // namespace engine
