#pragma once
// The running program as the platform sees it: where its data lives, what it is called,
// and the requests it makes of the desktop (open a link, keep the screen awake, quit).
#include <filesystem>
#include <string_view>

namespace engine {

class Application {
public:
    // Data folder: $VELMORA_DATA_DIR, else $XDG_DATA_HOME/velmora, else
    // ~/.local/share/velmora; created on first use. An empty path goes back to those.
    static const std::filesystem::path& dataPath();
    static void setDataPath(const std::filesystem::path& path);
    static std::string_view identifier(); // "com.quillfern.velmora"

    // Links open in the desktop's browser through SDL, never a shell; only http and https.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableURL(std::string_view url);

    // Frame loop: the quit request and the frame rate it aims for.
    static void Quit();
    static bool quitRequested();
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    // Screen saver; remembered so a window opened later can apply it.
    static void setScreenNeverSleeps(bool never);
    static bool screenNeverSleeps();

    // Back to the launch state: no quit request, 60 frames, data folder from the environment.
    static void ResetState();
};

} // namespace engine
