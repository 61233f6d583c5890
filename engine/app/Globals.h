#pragma once
// The engine's process-wide state, back to what it is at launch, in one call: the log
// switch and sink, the clock and time scale, input, the random generator's seed, the
// layout rebuild queue, the pointer's press, the text caches and font reports, audio, HTTP
// and its defaults, the reachability probe, the ads service and switch, the preference
// store, and the application's identity, data folder and frame-loop requests. Tests call
// it so each starts from a fresh launch.
//
// Kept on purpose: one-time library start-ups (curl, SDL_image), fontconfig's answers,
// and the counters that must never repeat in a process (renderer and audio generations,
// temporary file names).
//
// Only with no App running: the running app's world and scheduler are its own.
namespace engine {

void ResetGlobals();

} // namespace engine
