// A typed player name. What is kept is valid UTF-8 without control characters, trimmed, at most
// twenty characters, never empty, and cleaning it again changes nothing.
#include "engine/render/RichText.h"
#include "game/profile/UserProfileManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class PlayerNameTarget : public fuzz::Target {
public:
    void Run(std::span<const uint8_t> input) override {
        const std::string name = UserProfileManager::CleanName(fuzz::Text(input));
        fuzz::Check(!name.empty(), "a name is never empty");
        int characters = 0;
        for (size_t pos = 0; pos < name.size(); ++characters) {
            char32_t c = engine::DecodeUtf8(name, pos);
            fuzz::Check(c != 0xFFFD && c >= 0x20 && (c < 0x7F || c >= 0xA0),
                        "only valid, printable characters");
        }
        fuzz::Check(characters <= UserProfileManager::kNameLength, "at most twenty characters");
        fuzz::Check(name.front() != ' ' && name.back() != ' ', "trimmed");
        fuzz::Check(UserProfileManager::CleanName(name) == name, "a kept name is kept as it is");
    }
};

} // namespace

VELMORA_FUZZ_TARGET("player-name", PlayerNameTarget);
