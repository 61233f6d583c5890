#pragma once
// One HTTP transfer started by Http. It runs while Http::Poll is called and never throws:
// every failure, including an error status, ends as error text.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

struct HttpOptions {
    std::chrono::milliseconds timeout{15000}; // the whole transfer
    std::chrono::milliseconds connectTimeout{10000};
    size_t maxResponseBytes = size_t(16) << 20;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    ~HttpRequest();

    // Outcome, once done. error() is empty on success, else e.g. "HTTP/1.1 404 Not Found".
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }
    long status() const { return status_; } // 0 when no response arrived
    const std::string& body() const { return body_; }
    const HttpHeaders& headers() const { return headers_; } // of the last response
    std::string header(std::string_view name) const;        // any case; empty when absent
    const PixelBuffer& texture() const { return texture_; } // Http::GetTexture only
    const std::string& url() const { return url_; }

    // Completion: the callback runs from Http::Poll, or at once if the request is already
    // done and reported. A cancelled request is done with "cancelled" and calls nothing.
    void onDone(std::function<void(HttpRequest&)> callback);
    void cancel();

private:
    friend class Http;
    struct Transfer;
    explicit HttpRequest(std::string url);
    void setup(const std::string* postBody, const HttpHeaders& headers, const HttpOptions& options, bool png);
    void* easyHandle() const;
    void complete(int curlCode);
    void fail(std::string error);
    void notify();

    std::string url_;
    std::unique_ptr<Transfer> transfer_;
    bool done_ = false, notified_ = false;
    std::string error_;
    long status_ = 0;
    std::string body_;
    HttpHeaders headers_;
    PixelBuffer texture_;
    std::function<void(HttpRequest&)> callback_;
};

} // namespace engine
