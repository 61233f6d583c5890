#pragma once
// What the bot's knock, gin or big gin asks of the human, said in words and kept on screen
// until the human answers with Done; the word that floats off the seat is gone in a second.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"

class Bot;

class BotDeclarationNote final : public engine::Behaviour {
public:
    Bot* bot = nullptr;                  // the seat's own bot
    engine::GameObject* panel = nullptr; // shown while the note stands
    engine::Text* text = nullptr;
    std::function<bool()> answered; // the human has pressed Done

    // The words for a declaration with the declarer's deadwood; empty for any other state.
    static std::string Message(Enums::GameState declared, int deadwood);
    bool Shown() const;

protected:
    void LateUpdate() override;

private:
    bool due() const;
};
