/*
 * Carries one request from its curl options to its outcome. setup builds a Transfer, whose
 * callbacks fill body_ and headers_ while Http::Poll runs; complete or fail then sets the outcome
 * and destroys the Transfer. Being done and being notified are separate states: done_ means the
 * outcome is fixed, notified_ that the moment for the callback has passed. curl holds raw pointers
 * to the request and its Transfer, so the transfer must leave the multi handle before either goes.
 */
#include "engine/platform/HttpRequest.h"

#include <curl/curl.h>
#include <strings.h>

#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/ImageCodec.h"

namespace engine {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// A line break in a header would let a value smuggle in headers of its own.
bool validHeader(const std::string& name, const std::string& value) {
    auto clean = [](const std::string& s) {
        // The length of 3 is spelled out so that the zero byte counts; a zero inside a header
        // would end the C string handed to curl early.
        return s.find_first_of(std::string_view("\r\n\0", 3)) == s.npos;
    };
    return !name.empty() && name.find(':') == name.npos && clean(name) && clean(value);
}

} // namespace

// Holds what is needed only while the request runs. curl keeps pointers to the header list, the
// error buffer and the post body, so they live here beside the handle.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errors[CURL_ERROR_SIZE] = {};
    std::string postBody;
    std::string statusLine;
    size_t limit = 0;
    bool oversized = false, png = false;

    ~Transfer() {
        // The handle goes first because it still points at the header list; freeing a null list
        // does nothing.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // The limit is enforced here too: a chunked response announces no length up front.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<HttpRequest*>(user);
        size_t n = size * count;
        // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, 10 more are
        // taken and 11 are not. Returning 0 for a non-empty block makes curl end the transfer with
        // a write error, and the flag lets complete name the real cause.
        if (request.body_.size() + n > request.transfer_->limit) {
            request.transfer_->oversized = true;
            return 0;
        }
        request.body_.append(data, n);
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto& request = *static_cast<HttpRequest*>(user);
        std::string_view line = trim(std::string_view(data, size * count));
        if (line.starts_with("HTTP/")) { // a new response: a redirect or an interim 100
            request.transfer_->statusLine = line;
            // Dropping the earlier headers leaves those of the last response only.
            request.headers_.clear();
        } else if (size_t colon = line.find(':'); colon != line.npos) {
            request.headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        // curl takes any other count as an error, so lines that are not headers, such as the blank
        // last one, are accepted too.
        return size * count;
    }
};

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}
HttpRequest::~HttpRequest() = default;

void HttpRequest::setup(const std::string* postBody, const HttpHeaders& headers, const HttpOptions& options,
                        bool png) {
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.limit = options.maxResponseBytes;
    t.png = png;
    for (const auto& [name, value] : headers) {
        // fail destroys the Transfer that t refers to, so setup returns at once after each
        // failure.
        if (!validHeader(name, value)) return fail("a request header is not valid");
        // "Name;" is how curl sends a header with an empty value.
        t.headers = curl_slist_append(t.headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    if (postBody) t.headers = curl_slist_append(t.headers, "Expect:"); // no 100-continue round trip

    CURL* e = t.easy = curl_easy_init();
    if (!e) return fail("cannot start a transfer");
    if (curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK)
        return fail("cannot restrict the transfer to http and https");
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string& agent = Application::identity().userAgent; !agent.empty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    // Keeps curl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup runs on a thread of curl's, and removing a transfer whose lookup is still
    // out would join that thread: a whole resolver timeout (seconds without a network) spent
    // in a cancel, a timeout or the exit. Left alone, the thread ends by itself.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    // The option is read as a long from a variable argument list, hence the cast.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(options.timeout.count()));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errors);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (postBody) {
        // curl does not copy POSTFIELDS, so the request keeps its own copy. The explicit size lets
        // a body with zero bytes go out whole.
        t.postBody = *postBody;
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
    }
}

void* HttpRequest::easyHandle() const {
    return transfer_ ? transfer_->easy : nullptr;
}

void HttpRequest::complete(int curlCode) {
    Transfer& t = *transfer_;
    auto result = CURLcode(curlCode);
    // Read before the result is judged, so a failed transfer still shows the status of a response
    // that did arrive.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status_);
    // Tested first, since an oversized body stopped by onBody would otherwise be reported as a
    // plain write error.
    if (t.oversized || result == CURLE_FILESIZE_EXCEEDED)
        error_ = "response larger than " + std::to_string(t.limit) + " bytes";
    else if (result != CURLE_OK)
        error_ = t.errors[0] ? t.errors : curl_easy_strerror(result);
    else if (status_ >= 400)
        error_ = t.statusLine.empty() ? "HTTP " + std::to_string(status_) : t.statusLine;
    else if (t.png) {
        if (auto picture = ImageCodec::DecodePNG(body_))
            texture_ = std::move(*picture);
        else
            error_ = "image does not decode";
    }
    done_ = true;
    // Comes last: t, its error text and its status line are gone after this.
    transfer_.reset();
}

void HttpRequest::fail(std::string error) {
    error_ = std::move(error);
    done_ = true;
    transfer_.reset();
}

void HttpRequest::notify() {
    notified_ = true;
    // The callback is taken out before it runs, so it runs once, and it may set another through
    // onDone, which then runs at once.
    if (auto callback = std::exchange(callback_, nullptr)) callback(*this);
}

void HttpRequest::onDone(std::function<void(HttpRequest&)> callback) {
    callback_ = std::move(callback);
    // A request that is done but not yet reported keeps the callback for the next Poll.
    if (done_ && notified_) notify();
}

void HttpRequest::cancel() {
    if (done_) return;
    // Detach looks the request up by its easy handle, so it has to run before fail destroys that
    // handle. The reference it returns keeps this object alive for the lines below.
    std::shared_ptr<HttpRequest> keepAlive = Http::Detach(*this);
    fail("cancelled");
    callback_ = nullptr;
    notified_ = true;
}

std::string HttpRequest::header(std::string_view name) const {
    // The first match wins when a header is repeated. Sizes are compared first, so a name that is
    // only the start of a key does not match.
    for (const auto& [key, value] : headers_)
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    return {};
}

} // namespace engine
