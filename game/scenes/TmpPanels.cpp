/*
 * Builds two empty 100 by 100 nodes under the canvas, each switched off before its reference goes
 * back to the caller.
 */
#include "game/scenes/Scenes.h"
#include "game/scenes/Widgets.h"
namespace scenes {
engine::GameObject& BuildTableSetup(engine::Transform& canvas) {
    auto& g = widgets::Node(canvas, "TableSetup", {100, 100});
    g.SetActive(false);
    return g;
}
engine::GameObject& BuildHowToPlay(engine::Transform& canvas) {
    auto& g = widgets::Node(canvas, "HowToPlayPanel", {100, 100});
    g.SetActive(false);
    return g;
}
} // namespace scenes
