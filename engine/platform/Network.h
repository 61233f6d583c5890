#pragma once
// Network reachability as the game asks for it: the result of the last probe, with every
// question starting a new probe (an HTTP GET of a well-known public page). With the network
// switched off (Http::setEnabled) nothing is probed and the answer is false.
#include <string>

namespace engine {

class Network {
public:
    // False before any probe has finished, and while the network is off.
    static bool isInternetAvailable();
    static const std::string& probeUrl();
    static void setProbeUrl(std::string url);
    static void Reset();
};

} // namespace engine
