/*
 * Reads and replaces whole files, creates and removes paths, and tells whether one path lies
 * inside another. Failures come back as a return value and not as exceptions from the error_code
 * calls; those of reading, writing, creating and removing are also reported as warnings. Writing
 * goes through a temporary file that is synced and then renamed over the target, after which the
 * folder is synced too. The containment test first resolves both paths through symbolic links and
 * then compares them, by name and, failing that, by device and inode.
 */
#include "engine/platform/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

void warn(std::string_view what, const fs::path& path, int error) {
    Report::Warning(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        // A signal can interrupt the call before anything is written; that is no failure, so it is
        // tried again. A short write is normal too: the part written is dropped and the rest goes
        // in the next round.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(size_t(n));
    }
    return true;
}

// Makes the rename itself durable: without it a power cut can bring back the old entry.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Where a path leads: a last part that is a symbolic link (even one that leads nowhere yet)
// is followed, then the parts that exist are resolved and the rest is normalised.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    // The limit ends a ring of links, which would otherwise be followed for ever.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the folder of the link: /a/link leading to "b/new" gives
        // /a/b/new.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    fs::path resolved = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : resolved;
}

// Compares whole components, not characters, so /data/save2 is not inside /data/save. A folder
// counts as inside itself, and the empty last component left by a trailing slash is ignored.
bool StartsWith(const fs::path& path, const fs::path& folder) {
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end() && !f->empty(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
}

} // namespace

std::optional<std::string> FileSystem::ReadFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        warn("cannot read", path, errno);
        return std::nullopt;
    }
    std::string data;
    struct stat st {};
    // The size is a hint to save reallocations; the loop reads until the end, so a file that
    // reports size 0 or grows meanwhile is still read.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(size_t(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may change errno.
            int error = errno;
            ::close(fd);
            warn("cannot read", path, error);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(chunk, size_t(n));
    }
    ::close(fd);
    return data;
}

bool FileSystem::WriteFileAtomic(const fs::path& path, std::string_view data) {
    static unsigned counter = 0;
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The temporary lives beside the target so the rename never crosses file systems; a
    // name left behind by a crashed run is skipped, not reused.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes a taken name fail with EEXIST, and the loop goes on to the next number;
        // another error, such as a missing folder, would not improve by trying.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        warn("cannot write", path, errno);
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    // Close can report a late write error. An earlier error is kept, as it is the one that
    // explains the failure.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (written) error = errno;
        ::unlink(temp.c_str());
        warn("cannot write", path, error);
        return false;
    }
    // The new content is already in place here, so a failed sync is worth a warning but the write
    // still counts as done.
    if (!syncFolder(folder)) warn("cannot sync folder of", path, errno);
    return true;
}

bool FileSystem::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        Report::Warning("cannot create folder " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileSystem::Remove(const fs::path& path) {
    std::error_code ec;
    // A path that does not exist sets no error, so removing it succeeds.
    fs::remove(path, ec);
    if (ec) {
        Report::Warning("cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsInside(const fs::path& path, const fs::path& folder) {
    fs::path where = Resolved(path), home = Resolved(folder);
    if (StartsWith(where, home)) return true;
    // The same folder under another name (a bind mount) is the same folder.
    struct stat folderStat {};
    if (::stat(home.c_str(), &folderStat) != 0) return false;
    // Climbs from the path towards the root, comparing device and inode. If /mnt/b is a bind mount
    // of /data, then /mnt/b/x/y is found inside /data when the climb reaches /mnt/b. Parts that do
    // not exist yet fail stat and are passed over.
    for (fs::path up = where; up.has_relative_path(); up = up.parent_path()) {
        struct stat st {};
        if (::stat(up.c_str(), &st) == 0 && st.st_dev == folderStat.st_dev && st.st_ino == folderStat.st_ino)
            return true;
    }
    return false;
}

fs::path FileSystem::TemporaryFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR are treated alike, without a warning; one that is set but is no
    // folder is reported.
    if (!tmpdir || !*tmpdir) return "/tmp";
    std::error_code ec;
    if (fs::is_directory(tmpdir, ec)) return tmpdir;
    Report::Warning(std::string("TMPDIR is not a folder (") + tmpdir + "); using /tmp");
    return "/tmp";
}

} // namespace engine
