#pragma once
// A row that fetches its own icon from the address it is given, through the icon cache.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
class GameObject;
} // namespace engine

class AppData : public engine::Behaviour {
public:
    int id = 0;
    engine::Image* appIcon = nullptr;
    engine::Text* appName = nullptr;
    engine::GameObject* LoadingText = nullptr;
    std::string appname, packageName;
    engine::SpritePtr iconSprite;

    void SetupApp(int id, const std::string& name, const std::string& package, const std::string& imageUrl);
    void OnClick();

private:
    engine::Routine Download(std::string imageUrl);
    void show();
};
