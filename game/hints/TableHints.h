#pragma once
// The hints on the table, while the Hints switch is on: a quiet outline on the recommended
// pile, control or card of the human's turn, and a short note saying why. Hidden on every
// other seat's turn and once the human has declared.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/hints/HintHistory.h"
#include "game/hints/Hints.h"

class User;

class TableHints final : public engine::Behaviour {
public:
    static inline engine::Ref<TableHints> instance;
    static void ResetStatics();

    // Wired by the scene builder.
    User* user = nullptr;
    engine::GameObject* stockPile = nullptr; // the stock's pile object
    engine::GameObject* note = nullptr;
    engine::Text* noteText = nullptr;
    engine::Image* marker = nullptr; // moved onto what is recommended
    engine::SpritePtr cardOutline, controlOutline;
    engine::Vec2 cardOutlineSize, controlOutlineSize;

    // What the human can see now, with the bot's open play as `history` recorded it.
    static hints::VisibleState ReadTable(const hints::HintHistory& history);
    static hints::TableView ViewOfTable();
    // The words of the note for a hint; empty when it says nothing.
    static std::string Note(const hints::Hint& hint, const hints::VisibleState& state);

    bool Shown() const;
    const hints::Hint& hint() const { return hint_; }
    const hints::HintHistory& history() const { return history_; }
    engine::Transform* Target() const; // what the outline sits on

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool due() const;
    engine::Transform* target(bool& control) const;
    bool on_ = false;
    hints::HintHistory history_;
    std::optional<hints::VisibleState> seen_;
    hints::Hint hint_;
};
