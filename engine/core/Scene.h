#pragma once
// Scenes are builder functions registered by name; loading one replaces the active scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    int rootCount() const { return int(roots_.size()); }
    GameObject& root(int i) const { return *roots_[size_t(i)]; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend struct World;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Takes effect at the start of the next frame: every object not kept across loads is
    // destroyed, the builder makes the new objects (Awake, OnEnable), then sceneLoaded fires.
    // An unknown name is logged and changes nothing.
    static void LoadScene(std::string_view name);
    static const Scene& GetActiveScene();

    // Raised after each load with the loaded scene.
    static Event<const Scene&>& sceneLoaded();
};

} // namespace engine
