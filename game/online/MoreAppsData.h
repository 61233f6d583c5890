#pragma once
// One row of the exit popup's list: an app's icon and name; a tap opens its store page. The
// name comes from the network and is shown as plain text.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
class GameObject;
} // namespace engine

class MoreAppsData : public engine::Behaviour {
public:
    int id = 0;
    engine::Image* appIcon = nullptr;
    engine::Text* appName = nullptr;
    engine::GameObject* LoadingText = nullptr;
    std::string appname, packageName;

    // Shows the name and the icon; without one, the loading text until the cache or the
    // catalogue manager has it.
    void SetupApp(int id, const std::string& name, const std::string& package, engine::SpritePtr icon);
    void OnClickDetails();
    void Update() override;

private:
    void showIcon(engine::SpritePtr icon);
};
