/*
 * Holds the running program's process-wide state in file-scope variables and answers from them.
 * The data folder is worked out lazily: Configure and setDataPath only clear the cached path, and
 * the next dataPath call finds and creates the folder. Links pass a syntax check, are recorded,
 * and go on to SDL only while the desktop is reachable; clipboard text takes the same last two
 * steps without a check. The variables have no lock, so Configure must not run while another
 * thread reads the identity, as the notification thread does.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

AppIdentity g_identity;
// Survives Configure, which clears only the cache below; empty lets the environment decide.
fs::path g_override;
// Empty means not worked out yet, which is the test dataPath makes.
fs::path g_dataPath;
bool g_quit = false;
int g_frameRate = 60;
bool g_neverSleeps = false;
bool g_desktop = false;
std::vector<std::string> g_links;
std::string g_clipboard;

// A variable that is set but empty counts as unset, so the callers fall through to their next
// choice.
const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path homeFolder() {
    if (const char* home = env("HOME")) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// The identity's own variable is the whole folder, with no dataFolder added. With that and
// XDG_DATA_HOME unset, HOME=/home/u and dataFolder "engine-app" give
// /home/u/.local/share/engine-app.
fs::path defaultDataPath() {
    const AppIdentity& id = g_identity;
    if (const char* dir = id.dataDirVariable.empty() ? nullptr : env(id.dataDirVariable.c_str())) return dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / id.dataFolder;
    return homeFolder() / ".local" / "share" / id.dataFolder;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

void Application::Configure(AppIdentity identity) {
    g_identity = std::move(identity);
    g_dataPath.clear();
}

const AppIdentity& Application::identity() {
    return g_identity;
}

// The reference is to the cache itself, so a later Configure or setDataPath empties what the
// caller sees; copy the path to keep it.
const fs::path& Application::dataPath() {
    if (g_dataPath.empty()) {
        g_dataPath = g_override.empty() ? defaultDataPath() : g_override;
        FileSystem::CreateDirectories(g_dataPath);
    }
    return g_dataPath;
}

void Application::setDataPath(const fs::path& path) {
    g_override = path;
    g_dataPath.clear();
}

fs::path Application::DefaultDataPath() {
    return defaultDataPath();
}

std::string_view Application::identifier() {
    return g_identity.identifier;
}

bool Application::IsOpenableURL(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    for (std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Application::IsMailtoURL(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    // Unlike the web check, a bare "mailto:" passes: it asks for an empty message.
    return startsWithNoCase(url, "mailto:");
}

namespace {
// SDL runs xdg-open without a shell and reports success once it has started it, so a desktop
// without a browser or mail program still reads as success here.
bool launch(std::string_view url) {
    // Recorded before SDL is asked, so a link SDL fails to open is still in the list.
    g_links.emplace_back(url);
    if (!g_desktop) return true;
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Report::Warning(std::string("cannot open link: ") + SDL_GetError());
        return false;
    }
    return true;
}
} // namespace

bool Application::OpenMailComposer(std::string_view mailto) {
    if (!IsMailtoURL(mailto)) {
        Report::Warning("refusing to open a mail link that is not a plain mailto: link");
        return false;
    }
    return launch(mailto);
}

bool Application::SetClipboardText(std::string_view text) {
    // Stored first, so clipboardText gives this text even when SDL refuses it. The copy also
    // supplies the terminating null that a string_view lacks.
    g_clipboard = std::string(text);
    if (!g_desktop) return true;
    if (SDL_SetClipboardText(g_clipboard.c_str()) != 0) {
        Report::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Application::clipboardText() {
    return g_clipboard;
}

bool Application::desktopReachable() {
    return g_desktop;
}

void Application::setDesktopReachable(bool reachable) {
    g_desktop = reachable;
}

const std::vector<std::string>& Application::openedLinks() {
    return g_links;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        // Only the scheme is named: links can carry tokens.
        size_t colon = url.find(':');
        std::string scheme =
            colon == std::string_view::npos || colon > 16 ? "no scheme" : std::string(url.substr(0, colon));
        Report::Warning("refusing to open a link that is not http or https (" + scheme + ")");
        return false;
    }
    return launch(url);
}

void Application::Quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
int Application::targetFrameRate() {
    return g_frameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    g_frameRate = framesPerSecond;
}

void Application::setScreenNeverSleeps(bool never) {
    g_neverSleeps = never;
    // SDL's screen saver calls need its video part running; before that the wish is only
    // remembered.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Application::screenNeverSleeps() {
    return g_neverSleeps;
}

void Application::ResetState() {
    g_quit = false;
    g_frameRate = 60;
    g_neverSleeps = false;
    g_desktop = false;
    g_links.clear();
    g_clipboard.clear();
    // Clears the override as well as the cache; clearing the cache alone would bring the old
    // override back.
    setDataPath({});
}

} // namespace engine
