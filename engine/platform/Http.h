#pragma once
// HTTP on libcurl's multi interface. Requests advance only inside Poll, which the frame
// loop calls once per frame and which never waits on the network; cancelling, Shutdown and
// a timeout never wait either, not even for a name lookup in flight. Only http and https are
// spoken, redirects included (at most 5); certificates are always verified.
#include <memory>
#include <string>

#include "engine/platform/HttpRequest.h"

namespace engine {

class Http {
public:
    // Requests; the options default to the global ones below.
    static std::shared_ptr<HttpRequest> Get(std::string url, const HttpHeaders& headers = {},
                                            const HttpOptions& options = defaults());
    static std::shared_ptr<HttpRequest> Post(std::string url, const std::string& body,
                                             const HttpHeaders& headers = {},
                                             const HttpOptions& options = defaults());
    // A GET whose body is decoded as PNG into texture() once done.
    static std::shared_ptr<HttpRequest> GetTexture(std::string url, const HttpOptions& options = defaults());

    // The frame loop: advance transfers and run completion callbacks; cancel everything.
    static void Poll();
    static void Shutdown();
    static size_t pendingCount();
    // Every request asked for since launch (or Reset), sent or refused: a run that must stay
    // off the network can count them.
    static size_t requestsStarted();
    // Shutdown, and the defaults and the switch below as at launch.
    static void Reset();

    // The network switch, on at launch. While off nothing is sent: a request started then
    // fails with "the network is off", reported from Poll like any failure.
    static bool enabled();
    static void setEnabled(bool on);

    // Global defaults: 15 s timeout, 10 s to connect, 16 MiB responses.
    static const HttpOptions& defaults();
    static void setDefaults(const HttpOptions& options);

private:
    friend class HttpRequest;
    static std::shared_ptr<HttpRequest> Start(std::string url, const std::string* postBody,
                                              const HttpHeaders& headers, const HttpOptions& options,
                                              bool png);
    static std::shared_ptr<HttpRequest> Detach(HttpRequest& request);
};

} // namespace engine

#include "engine/core/Routine.h"

namespace engine {
// In a timed sequence: `co_await Completion(request);` waits until the request is done. A
// sequence ended while it waits (its object destroyed, its scene left) cancels the request
// rather than leave it out: nothing would read its answer.
inline Until Completion(std::shared_ptr<HttpRequest> request) {
    struct CancelUnlessDone {
        std::shared_ptr<HttpRequest> request;
        ~CancelUnlessDone() {
            if (!request->isDone()) request->cancel();
        }
    };
    std::shared_ptr<CancelUnlessDone> waiting(new CancelUnlessDone{std::move(request)});
    return Until([waiting] { return waiting->request->isDone(); });
}
} // namespace engine
