#pragma once
// SIGINT and SIGTERM ask a run that ends by itself (an autoplay) to stop cleanly: the handler
// only notes the signal, and the run asks between frames, so the report of the tables played
// is written and the scratch data folder removed before the exit.
namespace velmora_app {

// Before the app starts, so SDL, which takes a signal it finds at its default for a window's
// quit, leaves them to us. A SIGINT ignored at launch (a script's background job) stays
// ignored. Each is caught once: a second one ends the process as usual.
void CatchStopSignals();
// The signal caught, 0 for none.
int StopSignal();
// The status a shell gives a process ended by `signal`: 128 + its number.
inline int StopStatus(int signal) {
    return 128 + signal;
}
const char* StopSignalName(int signal); // "SIGINT", "SIGTERM"

} // namespace velmora_app
