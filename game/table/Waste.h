#pragma once
// The discard pile: face-up cards, slightly scattered and tilted; the last one is the top.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/rules/CardValue.h"

class Waste : public engine::Behaviour {
public:
    static inline engine::Ref<Waste> instance;
    static void ResetStatics(); // back to the values at launch
    engine::Transform* wastePileTransform = nullptr;
    std::vector<CardValue> wastePile;
    std::vector<engine::Ref<engine::GameObject>> wastePileObjects;

    void addCard(const CardValue& cardValue);
    // The top card without taking it; the pile must not be empty.
    const CardValue& getCardValue() const { return wastePile.back(); }
    // Takes the top card, or none (logged) when the pile is empty.
    std::optional<CardValue> drawCard();
    void removeCard();

protected:
    void Awake() override;
};
