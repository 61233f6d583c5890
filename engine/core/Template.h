#pragma once
// Templates (prefabs): named factories that build an object tree. Instantiate builds a fresh
// copy under a parent; the copy wakes (Awake, OnEnable) once the whole tree is built, so a
// builder can wire its components together first. Resources are templates found by name.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    using Build = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    void buildInto(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Build build_;
};

// Null (with a log line) for an empty template.
GameObject* Instantiate(const Template& prefab, Transform* parent = nullptr);

// Runs `build` with waking deferred until it returns, as scene loads and Instantiate do.
void BuildDeferred(const std::function<void()>& build);

class Resources {
public:
    static void Register(Template prefab);
    // Null, with a log line, when nothing is registered under that name.
    static const Template* Load(std::string_view name);
    static void Clear();
};

} // namespace engine
