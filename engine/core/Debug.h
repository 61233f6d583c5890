#pragma once
// The debug log the game writes to, and the engine's own reports.
//
// Debug lines are the game's development log: they go to stderr only while the log is
// switched on (off unless `--debug-log`). Reports are the engine's diagnostics for bad
// input (an unknown scene, a missing font, an image that does not decode): they always go
// to stderr. Both reach a capture sink when one is installed, whatever the switch says,
// so tests can read every line.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);

    static bool logEnabled();
    static void setLogEnabled(bool on);

    // A sink sees every line, debug and report alike; an empty function removes it.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void setSink(Sink sink);

    // Back to the launch state: the log switched on, no sink.
    static void Reset();
};

// The engine's own diagnostics; never switched off.
namespace Report {
void Warning(std::string_view message);
void Error(std::string_view message);
} // namespace Report

} // namespace engine
