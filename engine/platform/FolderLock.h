#pragma once
// One process per data folder: an exclusive lock on a file inside the folder, held for as long
// as the FolderLock lives and released by the system when the process ends, however it ends.
// Two programs on one store would each overwrite what the other wrote.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    enum class State {
        Held,       // this process has the folder
        InUse,      // another process has it
        Unavailable // no lock can be taken here (see reason()): the folder is not guarded
    };

    // Makes the folder when it is missing and takes the lock at once, never waiting for it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& reason() const { return reason_; } // why it is Unavailable
    static std::filesystem::path FilePath(const std::filesystem::path& folder);

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

} // namespace engine
