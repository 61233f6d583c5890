#include "game/GameStatics.h"

#include "game/cards/CardModel.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/SoundManager.h"

void ResetGameStatics() {
    BoardManager::instance = nullptr;
    BoardManager::round = 0;
    BoardManager::currentTurn = 0;
    BoardManager::betPoints = 100;
    BoardManager::betCoins = 0;
    BoardManager::knockPoint = 10;
    BoardManager::mode = Enums::GameMode::Classic;
    Dealer::instance = nullptr;
    Dealer::OnCardDealt.Clear();
    Dealer::noOfPlayer = 2;
    Stock::instance = nullptr;
    Waste::instance = nullptr;
    MoveObject::instance = nullptr;
    CardModel::instance = nullptr;
    CardSpriteHolder::instance = nullptr;
    CardSpriteHolder::cardFace = CardSpriteHolder::cardBack = CardSpriteHolder::background = 0;
    User::instance = nullptr;
    User::OnUserSelctCard.Clear();
    User::score.clear();
    Bot::botDp = 0;
    Bot::score.clear();
    SoundManager::soundStatus = false;
}
