#pragma once
// The player's pictures folder and the pictures in it, for the game's own list of photos when
// the desktop has no file chooser.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class PictureFolder {
public:
    // XDG_PICTURES_DIR as a user-dirs.dirs text sets it: a double-quoted "$HOME/..." or absolute
    // path, backslash escapes allowed, the last line that sets it well winning; none when none
    // does. Lines of any other shape are passed over, as the desktop's own readers do.
    static std::optional<std::filesystem::path> ParseUserDirs(std::string_view text,
                                                              const std::filesystem::path& home);
    // The folder that setting names in $XDG_CONFIG_HOME/user-dirs.dirs (else
    // ~/.config/user-dirs.dirs) when it is there; else ~/Pictures when it is there; else the
    // home folder. Empty without a home.
    static std::filesystem::path Locate();

    // The picture files of a folder: regular files (or links to them) named .png, .jpg, .jpeg or
    // .webp in any case, hidden ones left out, sorted by name regardless of case, the first
    // `limit` of them. A folder that cannot be read lists nothing, with a log line.
    static constexpr size_t kMaxPictures = 300;
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder,
                                                   size_t limit = kMaxPictures);
    static bool IsPictureName(const std::filesystem::path& file);
};
