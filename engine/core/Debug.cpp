/*
 * Passes each line to an optional sink and then, if allowed, to stderr. Debug and Report share one
 * emit function and differ in the console flag: Debug passes the current switch, Report a constant
 * true.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {

bool g_enabled = true;
Debug::Sink g_sink;

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

void emit(LogLevel level, std::string_view message, bool toConsole) {
    // An empty std::function tests false here; calling it would throw.
    if (g_sink) g_sink(level, message);
    // A string_view need not end in a null character, so its length is given as the precision.
    if (toConsole)
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

} // namespace

void Debug::Log(std::string_view m) {
    emit(LogLevel::Info, m, g_enabled);
}
void Debug::LogWarning(std::string_view m) {
    emit(LogLevel::Warning, m, g_enabled);
}
void Debug::LogError(std::string_view m) {
    emit(LogLevel::Error, m, g_enabled);
}
void Debug::LogException(const std::exception& e) {
    // Goes through LogError, so the switch governs it too.
    LogError(e.what());
}
bool Debug::logEnabled() {
    return g_enabled;
}
void Debug::setLogEnabled(bool on) {
    g_enabled = on;
}
void Debug::setSink(Sink sink) {
    g_sink = std::move(sink);
}
void Debug::Reset() {
    g_enabled = true;
    g_sink = nullptr;
}

void Report::Warning(std::string_view m) {
    emit(LogLevel::Warning, m, true);
}
void Report::Error(std::string_view m) {
    emit(LogLevel::Error, m, true);
}

} // namespace engine
