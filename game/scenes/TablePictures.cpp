// The pictures that every round, spawn or menu visit would otherwise draw again: the pot, the
// boot chip, the coin and the magic chest.
#include <map>

#include "game/art/ChestArt.h"
#include "game/art/ScoreArt.h"
#include "game/art/TableArt.h"
#include "game/art/UiArt.h"
#include "game/scenes/Scenes.h"

namespace scenes {
namespace {
// Kept for the whole process, across ResetGameStatics, by window scale: a picture depends on
// the scale alone and keeps its pixels, so a later renderer uploads it again.
template <engine::SpritePtr (*draw)(float)>
const engine::SpritePtr& kept() {
    static std::map<float, engine::SpritePtr> drawn;
    float ppu = UiArt::Scale();
    auto& sprite = drawn[ppu];
    if (!sprite) sprite = draw(ppu);
    return sprite;
}
} // namespace

const engine::SpritePtr& PotPicture() {
    return kept<TableArt::Pot>();
}

const engine::SpritePtr& ChipPicture() {
    return kept<TableArt::Chip>();
}

const engine::SpritePtr& CoinPicture() {
    return kept<ScoreArt::Coin>();
}

const engine::SpritePtr& ChestPicture(bool full) {
    return full ? kept<ChestArt::Full>() : kept<ChestArt::Empty>();
}

} // namespace scenes
