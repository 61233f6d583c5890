// The desktop's user-dirs.dirs, which names the pictures folder the game's own photo list
// shows: any text gives no folder or an absolute one, never a throw.
#include "game/profile/PictureFolder.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class UserDirsTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        auto folder = PictureFolder::ParseUserDirs(fuzz::Text(input), "/home/fuzz");
        if (!folder) return;
        const std::string& text = folder->native();
        fuzz::Check(folder->is_absolute(), "the folder is an absolute path");
        fuzz::Check(text.find('\0') == std::string::npos, "the folder holds no zero byte");
        fuzz::Check(text.find('\n') == std::string::npos, "the folder is on one line");
        fuzz::Check(text == "/" || text.back() != '/', "the folder ends without a slash");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("user-dirs", UserDirsTarget);
