// The table's pictures that every round or every spawn would otherwise draw again: the pot
// and the boot chip.
#include <map>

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

} // namespace scenes
