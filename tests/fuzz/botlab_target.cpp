// velmora-botlab's lines: a hand of ten cards, then "draw 6H", "discard", "upcard 8H". Every
// line, however garbled, is answered with one JSON object, at the real table.
#include "engine/app/App.h"
#include "engine/app/Globals.h"
#include "engine/core/Random.h"
#include "game/GameIdentity.h"
#include "game/GameStatics.h"
#include "game/lab/BotLab.h"
#include "game/scenes/Scenes.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr size_t kMaxLines = 24; // a session of a few turns; longer inputs only repeat them

class BotLabTarget : public fuzz::Target {
public:
    BotLabTarget() {
        ApplyGameIdentity();
        engine::Debug::setLogEnabled(false);
        engine::AppOptions options;
        options.seed = 1;
        options.dataDir = dir_.path();
        app_ = std::make_unique<engine::App>(options);
        ResetGameStatics();
        scenes::RegisterAll();
    }
    ~BotLabTarget() override {
        app_.reset(); // the scene's objects go before the statics that point at them
        ResetGameStatics();
    }

    void Run(std::span<const uint8_t> input) override {
        auto lines = fuzz::Split(fuzz::Text(input), '\n');
        if (lines.size() > kMaxLines) lines.resize(kMaxLines);
        engine::Random::InitState(1);
        BotLab lab([this] { app_->Step(); });
        for (const std::string& line : lines) {
            engine::OrderedJson answer = lab.Handle(line);
            fuzz::Check(answer.is_object() && !answer.empty(), "every line is answered with an object");
            (void)engine::ToJson(answer);
        }
    }

private:
    fuzz::ScratchDir dir_;
    std::unique_ptr<engine::App> app_;
};

} // namespace

VELMORA_FUZZ_TARGET("botlab", BotLabTarget);
