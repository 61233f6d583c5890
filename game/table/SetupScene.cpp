/*
 * Fills the table before the deal: bots are made at spawn points chosen by the player count, put
 * ahead of what the board's Players already holds, and given faces. Only then is the board told
 * that setup is complete.
 */
#include "game/table/SetupScene.h"

#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/RandomPlayerManager.h"

void SetupScene::spawnBots(int players) {
    BoardManager* board = BoardManager::instance.get();
    if (!board) return;
    std::vector<int> points;
    // Three players use points 1 and 2: the bots get ids 1 and 2 and the user id 3. A count
    // outside 2 to 4 adds no bots.
    switch (players) {
    case 2:
        points = {1};
        break;
    case 3:
        points = {1, 2};
        break;
    case 4:
        points = {0, 1, 2};
        break;
    default:
        break;
    }
    std::vector<engine::Ref<engine::GameObject>> bots;
    std::vector<Bot*> seated;
    int id = 1;
    for (int p : points) {
        engine::GameObject* go = engine::Instantiate(BotTemplate, spawnPoints[p]);
        if (!go) continue;
        if (auto* bot = go->GetComponent<Bot>()) {
            bot->playerID = id++;
            seated.push_back(bot);
        }
        bots.push_back(go);
    }
    board->Players.insert(board->Players.begin(), bots.begin(), bots.end());
    if (opponents) opponents->AssignPlayers(seated);
    if (engine::GameObject* seat = board->Seat(players))
        if (auto* user = seat->GetComponent<User>()) user->playerID = players;
}

void SetupScene::Setup() {
    spawnBots(Dealer::noOfPlayer);
    if (BoardManager* board = BoardManager::instance.get()) board->SetupComplete();
}
