#pragma once
// A small scene of engine widgets shown until the game's own scenes take over the window.
namespace velmora_app {
void RegisterTitleScene();
inline constexpr const char* kTitleScene = "Title";
} // namespace velmora_app
