/*
 * Answers with what the last finished probe found and keeps at most one probe running, so a fresh
 * result serves later calls.
 */
#include "engine/platform/Network.h"

#include <memory>

#include "engine/platform/Http.h"

namespace engine {
namespace {
struct State {
    bool reachable = false;
    std::string url = "https://www.google.com/generate_204";
    std::shared_ptr<HttpRequest> probe;
} g_net;
} // namespace

bool Network::isInternetAvailable() {
    if (!Http::enabled()) return false;  // what an earlier probe found no longer counts
    if (g_net.url.empty()) return false; // no check address: nothing is asked
    // A probe still running is not doubled, however often the question is asked.
    if (!g_net.probe || g_net.probe->isDone()) {
        HttpOptions quick = Http::defaults();
        quick.timeout = std::chrono::seconds(5);
        g_net.probe = Http::Get(g_net.url, {}, quick);
        g_net.probe->onDone([](HttpRequest& r) { g_net.reachable = r.succeeded(); });
    }
    return g_net.reachable;
}

const std::string& Network::probeUrl() {
    return g_net.url;
}
void Network::setProbeUrl(std::string url) {
    // The next probe uses the new address; the answer already held stays until that one finishes.
    g_net.url = std::move(url);
}
void Network::Reset() {
    if (g_net.probe) g_net.probe->cancel();
    g_net = State{};
}

} // namespace engine
