#pragma once
// The running program as the platform sees it: where its data lives, what it is called,
// and the requests it makes of the desktop (open a link, keep the screen awake, quit).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who the program is. The game hands its own to Application::Configure before the App
// starts; the engine's defaults name no program.
struct AppIdentity {
    std::string title;                     // the window's title
    std::string dataFolder = "engine-app"; // under $XDG_DATA_HOME or ~/.local/share
    std::string dataDirVariable;           // names the data folder outright when set; empty: none
    std::string identifier;                // the package identifier
    std::string userAgent;                 // sent with HTTP requests; empty: no User-Agent header
};

class Application {
public:
    // The program's identity; configuring one sends the data folder back to its defaults.
    static void Configure(AppIdentity identity);
    static const AppIdentity& identity();

    // Data folder: $<dataDirVariable>, else $XDG_DATA_HOME/<dataFolder>, else
    // ~/.local/share/<dataFolder>; created on first use. An empty path goes back to those.
    static const std::filesystem::path& dataPath();
    static void setDataPath(const std::filesystem::path& path);
    // The folder the environment names (the first of the three above); nothing is created.
    static std::filesystem::path DefaultDataPath();
    static std::string_view identifier();

    // Links open in the desktop's browser through SDL, never a shell; only http and https.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableURL(std::string_view url);
    // A mailto: link opens the desktop's mail composer the same way; nothing else is taken.
    static bool OpenMailComposer(std::string_view mailto);
    static bool IsMailtoURL(std::string_view url);
    // The clipboard, through SDL; the last text handed to it is kept either way.
    static bool SetClipboardText(std::string_view text);
    static const std::string& clipboardText();

    // Whether links, the clipboard and notifications reach the desktop: on while the App has
    // a window. Without one they are only recorded, so headless runs and tests never start a
    // browser or touch the player's clipboard.
    static bool desktopReachable();
    static void setDesktopReachable(bool reachable);
    // Every link accepted since launch, in order, reached or not.
    static const std::vector<std::string>& openedLinks();

    // Frame loop: the quit request and the frame rate it aims for.
    static void Quit();
    static bool quitRequested();
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    // Screen saver; remembered so a window opened later can apply it.
    static void setScreenNeverSleeps(bool never);
    static bool screenNeverSleeps();

    // Back to the launch state: no quit request, 60 frames, data folder from the environment,
    // the desktop out of reach, no links or clipboard text recorded.
    // The identity stays: it is set once, before the App starts.
    static void ResetState();
};

} // namespace engine
