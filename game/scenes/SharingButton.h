#pragma once
// The menu's Share button, and the push messages' component kept across scenes.
#include <string>

#include "engine/core/Transform.h"

namespace scenes {
// `pushServer`: the push server's address; empty leaves push messages off.
void BuildSharing(engine::Transform& canvas, const std::string& pushServer = {});
} // namespace scenes
