#pragma once
// The table scene with the human and one bot seated, and a settlement run to its end.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/players/bot/Bot.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/SetupScene.h"
#include "tests/game/human/HandFixture.h"

namespace testing_support {

class SettlementTest : public HandTest {
protected:
    SettlementTest() {
        auto* setup = engine::GameObject::Find("TableManagers")->GetComponent<SetupScene>();
        setup->spawnBots(2);
        Frames(1);
    }
    Bot& bot() { return *BoardManager::instance->BotAt(0); }
    void DealBot(const std::string& hand) {
        for (auto& c : bot().cardsObj)
            if (c) engine::Destroy(c->gameObject());
        for (auto& g : bot().groupedCards)
            if (g) engine::Destroy(g->gameObject());
        bot().cardsObj.clear();
        bot().groupedCards.clear();
        bot().selectedCards.clear();
        bot().discardCards.clear();
        Frames(1);
        for (auto& c : Cards(hand))
            bot().addCard(c);
        bot().OnCardDealt();
        Frames(2);
    }
    // Groups the bot's melds as its analysis does over its turns, one more set each turn, and
    // analyses the hand once more, which leaves the melds wanting their lay-offs.
    void GroupBot(const std::vector<std::string>& melds) {
        for (auto& meld : melds) {
            std::vector<engine::Ref<Card>> cards;
            for (auto& v : Cards(meld))
                for (auto& c : bot().cardsObj)
                    if (c && c->CV.equals(v)) cards.push_back(c);
            bot().createGroup(cards);
        }
        bot().UpdateRequiredCards();
        Frames(1);
    }
    // Declares for `byUser` and opens the score board.
    void Open(bool byUser, Enums::GameState declaration) {
        ScoreBoard::instance->nextRound->SetActive(false);
        BoardManager::instance->gameState = declaration;
        BoardManager::instance->knockPlayerId = byUser ? user().playerID : bot().playerID;
        ScoreBoard& board = *ScoreBoard::instance;
        board.ShowScoreBoard();
        // A played board opens once per scene; a table of cases opens it again and again, so
        // the rows of earlier cases, their hands already moved out, are put away.
        auto& rows = board.playerScores;
        size_t stale = rows.size() - std::min(rows.size(), size_t(Dealer::noOfPlayer));
        for (size_t i = 0; i < stale; ++i)
            if (rows[i]) rows[i]->gameObject().SetActive(false);
        rows.erase(rows.begin(), rows.begin() + long(stale));
    }
    // Declares for `byUser` and runs the settlement to its end, calling `eachFrame` after
    // every frame of it.
    void Settle(bool byUser, Enums::GameState declaration, const std::function<void()>& eachFrame = {}) {
        Open(byUser, declaration);
        Finish(eachFrame);
    }
    // Runs an open board's settlement to its end.
    void Finish(const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < 60 * 30 && !ScoreBoard::instance->nextRound->activeSelf(); ++i) {
            Frames(1);
            if (eachFrame) eachFrame();
        }
        ASSERT_TRUE(ScoreBoard::instance->nextRound->activeSelf());
    }
};

} // namespace testing_support
