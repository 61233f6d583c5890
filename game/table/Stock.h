#pragma once
// The face-down pile the players draw from: the rest of the dealer's deck.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "game/rules/CardValue.h"

class Stock : public engine::Behaviour {
public:
    static inline engine::Ref<Stock> instance;
    static void ResetStatics();          // back to the values at launch
    engine::GameObject* stock = nullptr; // the pile object with its counter; hidden while empty
    engine::Image *dummy1 = nullptr, *dummy2 = nullptr, *dummy3 = nullptr;

    // The next stock card, or none (logged) when the stock is empty.
    std::optional<CardValue> drawCard();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine showBacks();
    void showPile(bool shown);
};
