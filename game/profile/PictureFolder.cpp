/*
 * Finds the folder where the player's pictures are kept and lists the picture files in it. Locate
 * reads the desktop's user-dirs.dirs file, lets ParseUserDirs pick out the pictures entry line by
 * line, and falls back to simpler guesses when that gives no existing folder. List then filters a
 * folder's entries by name and kind, sorts them and cuts the result to the caller's limit. File
 * system errors end in an empty or partial result with a warning, or in the next fallback.
 */
#include "game/profile/PictureFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr size_t kMaxUserDirsBytes = 64 << 10; // the real file is a few hundred bytes
constexpr size_t kMaxEntriesLooked = 20000;    // a folder of every photo ever taken lists quickly still

// The cast matters: tolower is undefined for negative values, which bytes of non-ASCII names can
// be where char is signed.
std::string lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One line's value, or none when the line does not set the key in a form we read.
std::optional<fs::path> valueOf(std::string_view line, const fs::path& home) {
    auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with(kKey)) return std::nullopt;
    line.remove_prefix(kKey.size());
    skipBlanks();
    if (!line.starts_with('=')) return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);

    bool relative = line.starts_with("$HOME");
    if (relative) {
        line.remove_prefix(5);
        if (!line.starts_with('/') && !line.starts_with('"')) return std::nullopt; // $HOMEWORK is not $HOME
        if (home.empty()) return std::nullopt;
    } else if (!line.starts_with('/')) {
        return std::nullopt;
    }
    // Collects up to the closing quote. With home /home/u, the text "$HOME/Photos/" has lost $HOME
    // by now, so value becomes /Photos/, is trimmed to /Photos and ends as /home/u/Photos.
    std::string value;
    bool closed = false;
    while (!line.empty()) {
        char c = line.front();
        line.remove_prefix(1);
        if (c == '"') {
            closed = true;
            break;
        }
        // A backslash makes the next character literal, so an escaped quote joins the value
        // instead of closing it.
        if (c == '\\') {
            if (line.empty()) return std::nullopt;
            c = line.front();
            line.remove_prefix(1);
        }
        if (c == '\0') return std::nullopt;
        value += c;
    }
    if (!closed) return std::nullopt;
    skipBlanks();
    // After the closing quote only blanks or a # comment may follow; other text rejects the whole
    // line.
    if (!line.empty() && !line.starts_with('#')) return std::nullopt;

    // Stops at one character so that a plain "/" stays the root folder. After $HOME, that lone
    // slash means home itself.
    while (value.size() > 1 && value.back() == '/')
        value.pop_back();
    if (!relative) return fs::path(value);
    std::string rest = value == "/" ? std::string() : value;
    if (rest.empty()) return home;
    return fs::path(home.string() + rest);
}

// Reads at most 65536 bytes and drops the rest. The regular-file test comes first, so a pipe of
// that name is not opened, which could block.
std::optional<std::string> readSmall(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kMaxUserDirsBytes, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return text;
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

} // namespace

std::optional<fs::path> PictureFolder::ParseUserDirs(std::string_view text, const fs::path& home) {
    std::optional<fs::path> found;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The last readable entry wins, and a malformed one after it leaves the earlier value in
        // place.
        if (auto value = valueOf(line, home)) found = std::move(value);
    }
    return found;
}

fs::path PictureFolder::Locate() {
    const char* homeVariable = std::getenv("HOME");
    // An unset or relative HOME gives an empty path, since the later fallbacks are built on it.
    if (!homeVariable || *homeVariable != '/') return {};
    fs::path home = homeVariable;
    const char* configVariable = std::getenv("XDG_CONFIG_HOME");
    // The desktop's rule: a relative XDG_CONFIG_HOME is no setting at all.
    fs::path config = configVariable && *configVariable == '/' ? fs::path(configVariable) : home / ".config";
    // A folder named in the settings counts only if it exists; otherwise Pictures under home is
    // tried, then home itself, which is returned unchecked.
    if (auto text = readSmall(config / "user-dirs.dirs"))
        if (auto named = ParseUserDirs(*text, home); named && isFolder(*named)) return *named;
    if (isFolder(home / "Pictures")) return home / "Pictures";
    return home;
}

// Judges by name alone: hidden files are refused, and case is ignored, so PHOTO.JPG passes.
bool PictureFolder::IsPictureName(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.empty() || name.front() == '.') return false;
    std::string extension = lower(file.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp";
}

std::vector<fs::path> PictureFolder::List(const fs::path& folder, size_t limit) {
    std::vector<fs::path> found;
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) {
        engine::Debug::LogWarning("the pictures folder " + folder.string() +
                                  " cannot be read: " + error.message());
        return found;
    }
    size_t looked = 0;
    for (fs::directory_iterator end; it != end && looked < kMaxEntriesLooked; it.increment(error), ++looked) {
        if (error) break;
        // A separate error code keeps one unreadable entry from looking like a failed listing,
        // which would end the loop. The cheap name test runs first, so other files are not
        // examined further.
        std::error_code kind;
        if (IsPictureName(it->path()) && it->is_regular_file(kind)) found.push_back(it->path());
    }
    if (error)
        engine::Debug::LogWarning("the pictures folder " + folder.string() +
                                  " is read in part: " + error.message());
    // The original name breaks ties between names equal but for case, so A.png comes before a.png
    // whatever order the folder gives them in.
    auto key = [](const fs::path& p) {
        return std::pair(lower(p.filename().string()), p.filename().string());
    };
    std::sort(found.begin(), found.end(),
              [&](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    // Cutting after the sort keeps the first names in order rather than the first entries met.
    if (found.size() > limit) found.resize(limit);
    return found;
}
