#pragma once
// The table's speed setting. Every motion and wait of the table runs on game time, so one
// factor on the engine's clock (Time::setSpeed) speeds them all together while a table scene
// is up; the table's few waits in real seconds divide by it (RealWait). The rules and the
// order of play do not change with it, only how long each step takes to watch.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class GameSpeed : public engine::Behaviour {
public:
    enum class Speed { Normal = 0, Fast = 1, Fastest = 2 };

    // Names as stored and as given on the command line; none for any other text.
    static const char* Name(Speed speed);
    static std::optional<Speed> Parse(std::string_view name);
    // How many times faster than normal the table runs.
    static float Factor(Speed speed);

    // The stored setting ("gameSpeed"; anything else is normal), and this run's choice over it
    // (the command line's --speed, the autoplay's), which is never stored.
    static Speed Stored();
    static void Store(Speed speed);
    static inline std::optional<Speed> chosen;
    static Speed Current();
    static void ResetStatics();

    // A wait of the table counted in real seconds, at the table's speed.
    static double RealWait(double seconds);

protected:
    // The factor holds from the table scene's first object to its last.
    void Awake() override;
    void OnDestroy() override;
};
