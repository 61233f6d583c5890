#pragma once
// Files on disk. Failures are logged and reported through the return value, never thrown:
// a save that cannot be written must not take the game down.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    // Reading: a missing or unreadable file reads as nothing, with a warning naming it.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    // Writing: the target holds either its old content or the new, never a mix, even if
    // the process dies halfway.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

    // Folders and entries; true when the path is in the asked-for state afterwards.
    static bool CreateDirectories(const std::filesystem::path& path);
    static bool Remove(const std::filesystem::path& path); // a file or an empty folder
    static bool Exists(const std::filesystem::path& path);

    // Paths. Whether `path` leads into `folder` (or is it) once symbolic links and ".." are
    // followed, on both; a path not made yet is judged by where it would be made.
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
    // $TMPDIR when it names a folder; else /tmp, with a warning when TMPDIR is set but unusable.
    static std::filesystem::path TemporaryFolder();
};

} // namespace engine
