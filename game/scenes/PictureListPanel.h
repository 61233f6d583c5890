#pragma once
// The game's own list of photos, for a desktop without a file chooser: a modal over the menu,
// built closed; each opening lists the player's pictures folder (or `folder` when given) afresh.
// A tap on a row closes it and answers the row's path; Cancel closes it and answers an empty
// path. Wiring: MediaSelector::openPictureList opens it, its answer goes to
// MediaSelector::MediaPickCallback, and it belongs in the menu's panels for the back key.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace scenes {
engine::GameObject& BuildPictureList(engine::Transform& canvas,
                                     std::function<void(const std::string&)> onChosen,
                                     std::filesystem::path folder = {});
} // namespace scenes
