#pragma once
// A line on the desktop's notification area: Notify on org.freedesktop.Notifications over the
// session bus, when a notification service is there. The bus is spoken to on a thread of its
// own, so a slow or missing service never holds a frame; without a window (headless runs,
// tests) notifications are only recorded.
#include <string>
#include <vector>

namespace engine {

struct DesktopNote {
    std::string summary;
    std::string body; // plain text: markup characters are escaped for services that read markup
};

class DesktopNotification {
public:
    static void Show(DesktopNote note);
    // Every note handed to Show since launch, reached or not.
    static const std::vector<DesktopNote>& shown();

    // One note, on the calling thread, to the bus at `busAddress` (empty: the session bus the
    // environment names). False, with the reason, when no service takes it.
    static bool Send(const std::string& busAddress, const std::string& appName, const DesktopNote& note,
                     std::string* error = nullptr);
    // `text` with &, < and > written as entities.
    static std::string EscapeMarkup(const std::string& text);

    // Waits for the note in flight (each call is bounded by a second), drops the rest.
    static void Shutdown();
    static void Reset();
};

} // namespace engine
