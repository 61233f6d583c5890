#include "app/StopSignals.h"

#include <csignal>
#include <signal.h>

namespace velmora_app {
namespace {

volatile std::sig_atomic_t g_caught = 0;

extern "C" void noteStop(int signal) {
    g_caught = signal;
}

void catchOnce(int signal) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0) return;
    if (signal == SIGINT && now.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // SA_RESTART: a write or a store commit the signal lands in goes on as if nothing happened.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

} // namespace

void CatchStopSignals() {
    catchOnce(SIGINT);
    catchOnce(SIGTERM);
}

int StopSignal() {
    return g_caught;
}

const char* StopSignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

} // namespace velmora_app
