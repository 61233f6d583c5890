/*
 * Runs all requests on one curl multi handle, made on first use and driven by Poll. Start either
 * adds the transfer to that handle and to g_active, or puts a request that failed into
 * g_failedAtStart; Poll collects the finished ones from both and then runs their callbacks.
 * g_active holds a reference, so a transfer goes on when the caller drops its pointer. This state
 * is global and has no lock, so calls must not overlap between threads.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>
#include <map>
#include <vector>

namespace engine {
namespace {

CURLM* g_multi = nullptr;
std::map<void*, std::shared_ptr<HttpRequest>> g_active;    // by easy handle
std::vector<std::shared_ptr<HttpRequest>> g_failedAtStart; // reported at the next Poll
HttpOptions g_defaults;
bool g_enabled = true;
size_t g_started = 0;

CURLM* multi() {
    // The global set-up runs once and its result is kept, while the multi handle is made again
    // when Shutdown has cleared it.
    static bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!g_multi && initialised) g_multi = curl_multi_init();
    return g_multi;
}

} // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string url, const HttpHeaders& headers,
                                       const HttpOptions& options) {
    return Start(std::move(url), nullptr, headers, options, false);
}

std::shared_ptr<HttpRequest> Http::Post(std::string url, const std::string& body, const HttpHeaders& headers,
                                        const HttpOptions& options) {
    return Start(std::move(url), &body, headers, options, false);
}

std::shared_ptr<HttpRequest> Http::GetTexture(std::string url, const HttpOptions& options) {
    return Start(std::move(url), nullptr, {}, options, true);
}

std::shared_ptr<HttpRequest> Http::Start(std::string url, const std::string* postBody,
                                         const HttpHeaders& headers, const HttpOptions& options, bool png) {
    ++g_started;
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    CURLM* m = g_enabled ? multi() : nullptr;
    if (!g_enabled)
        request->fail("the network is off");
    else if (!m)
        request->fail("cannot start the network library");
    else
        request->setup(postBody, headers, options, png);
    if (!request->isDone()) {
        if (CURLMcode code = curl_multi_add_handle(m, request->easyHandle()); code != CURLM_OK)
            request->fail(curl_multi_strerror(code));
        else
            g_active.emplace(request->easyHandle(), request);
    }
    // Callbacks always come from Poll, even for a request that never started.
    if (request->isDone()) g_failedAtStart.push_back(request);
    return request;
}

void Http::Poll() {
    std::vector<std::shared_ptr<HttpRequest>> finished;
    // Swapping empties the shared list first, so a request that fails to start inside a callback
    // below waits for the next Poll.
    finished.swap(g_failedAtStart);
    if (g_multi && !g_active.empty()) {
        int running = 0;
        curl_multi_perform(g_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(g_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result; // the message dies with the handle's removal
            auto it = g_active.find(easy);
            if (it == g_active.end()) continue;
            std::shared_ptr<HttpRequest> request = std::move(it->second);
            g_active.erase(it);
            // complete destroys the easy handle, so it has to leave the multi handle before that.
            curl_multi_remove_handle(g_multi, easy);
            request->complete(result);
            finished.push_back(std::move(request));
        }
    }
    // After the read loop, so a callback may start or cancel requests freely.
    for (auto& request : finished)
        request->notify();
}

void Http::Shutdown() {
    while (!g_active.empty()) {
        // The copy keeps the request alive through cancel, which takes it out of g_active; that
        // removal is what ends the loop.
        std::shared_ptr<HttpRequest> request = g_active.begin()->second;
        request->cancel();
    }
    for (auto& request : g_failedAtStart) {
        request->callback_ = nullptr;
        // Marked as reported, so a callback set later with onDone runs at once instead of waiting
        // for a Poll that no longer knows the request.
        request->notified_ = true;
    }
    g_failedAtStart.clear();
    if (g_multi) curl_multi_cleanup(g_multi);
    g_multi = nullptr;
}

void Http::Reset() {
    Shutdown();
    g_defaults = HttpOptions{};
    g_enabled = true;
    g_started = 0;
}

bool Http::enabled() {
    return g_enabled;
}
void Http::setEnabled(bool on) {
    g_enabled = on;
}

size_t Http::pendingCount() {
    return g_active.size();
}
size_t Http::requestsStarted() {
    return g_started;
}

// Hands back the active list's reference: it may be the last one, and the caller still runs.
std::shared_ptr<HttpRequest> Http::Detach(HttpRequest& request) {
    // A request without a transfer has a null handle, which is not in the map, so it gives
    // nullptr.
    auto it = g_active.find(request.easyHandle());
    if (it == g_active.end()) return nullptr;
    curl_multi_remove_handle(g_multi, it->first);
    std::shared_ptr<HttpRequest> kept = std::move(it->second);
    g_active.erase(it);
    return kept;
}

const HttpOptions& Http::defaults() {
    return g_defaults;
}
void Http::setDefaults(const HttpOptions& options) {
    g_defaults = options;
}

} // namespace engine
