#pragma once
// A small animation controller: boolean parameters, each driving tweens that run toward
// their "true" end while the parameter is set and back while it is cleared.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    // `apply` receives the tween's progress, 0 (parameter false) to 1 (true), eased.
    void AddTween(std::string parameter, float seconds, std::function<void(float)> apply);
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    bool useUnscaledTime = false;

protected:
    void Start() override;
    void Update() override;

private:
    struct Tween {
        std::string parameter;
        float seconds;
        std::function<void(float)> apply;
        float progress = 0;
    };
    std::vector<Tween> tweens_;
    std::vector<std::pair<std::string, bool>> params_;
};

} // namespace engine
