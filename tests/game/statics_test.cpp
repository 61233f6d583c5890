// ResetGameStatics, from a table in play: every static the game keeps across scene loads goes
// back to its value at launch, so the next table (or test) starts as after a fresh start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/cards/CardModel.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/online/DatabaseHelper.h"
#include "game/online/OnlineSettings.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/rewards/AchievementInterface.h"
#include "game/scenes/Scenes.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/CustomeTable.h"
#include "game/table/Dealer.h"
#include "game/table/GameSettings.h"
#include "game/table/MoveObject.h"
#include "game/table/RandomPlayerManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "game/ui/SoundManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::SpritePtr;

// Adds nothing to the shared fixture. It gives these tests a suite of their own, while the scene
// loading they rely on comes from the base.
class StaticsTest : public testing_support::GameTest {};

// One kept static: how a table in play moves it off its launch value (nothing when the table's
// own objects already did, as every instance is a live object of the loaded scene), and whether it
// reads as at launch.
struct Kept {
    // Used only in failure messages, where an entry may also say how its static gets moved.
    std::string name;
    // May be left empty. The loading of the table must then have moved the static already, or the
    // first loop below fails.
    std::function<void()> moveAway;
    // Reads the static at the moment of the call, so the same function must answer false before
    // the reset and true after it.
    std::function<bool()> atLaunch;
};

// One reset stands between two passes over the same list: the first proves that each entry has
// left its launch value, the second that it is back. A static missing from the list is not checked
// at all, so a new one that outlives a scene load needs an entry here.
TEST_F(StaticsTest, EveryKeptStaticIsBackAtItsLaunchValue) {
    LoadTable();
    // The entry for this instance has no move of its own, so a live component has to exist before
    // the first pass.
    engine::GameObject::Create("Achievements").AddComponent<AchievementInterface>();
    // Holds the subscriptions until the test ends, so a token going out of scope can't be what
    // leaves an event without subscribers after the reset.
    std::vector<engine::Subscription> subscribers;
    auto subscribe = [&subscribers](engine::Event<>& event) {
        subscribers.push_back(event.Subscribe([] {}));
    };
    // A move has to pick something other than the launch value, which is not always zero:
    // betPoints goes from 100 to 250, knockPoint from 10 to 0.
    const std::vector<Kept> kept = {
        {"BoardManager::instance", {}, [] { return !BoardManager::instance; }},
        {"BoardManager::round", [] { BoardManager::round = 3; }, [] { return BoardManager::round == 0; }},
        {"BoardManager::currentTurn", [] { BoardManager::currentTurn = 1; },
         [] { return BoardManager::currentTurn == 0; }},
        {"BoardManager::betPoints", [] { BoardManager::betPoints = 250; },
         [] { return BoardManager::betPoints == 100; }},
        {"BoardManager::betCoins", [] { BoardManager::betCoins = 500; },
         [] { return BoardManager::betCoins == 0; }},
        {"BoardManager::knockPoint", [] { BoardManager::knockPoint = 0; },
         [] { return BoardManager::knockPoint == 10; }},
        {"BoardManager::mode", [] { BoardManager::mode = Enums::GameMode::Oklahoma; },
         [] { return BoardManager::mode == Enums::GameMode::Classic; }},
        {"Dealer::instance", {}, [] { return !Dealer::instance; }},
        {"Dealer::OnCardDealt", [&] { subscribe(Dealer::OnCardDealt); },
         [] { return !Dealer::OnCardDealt.HasSubscribers(); }},
        {"Dealer::noOfPlayer", [] { Dealer::noOfPlayer = 3; }, [] { return Dealer::noOfPlayer == 2; }},
        {"Stock::instance", {}, [] { return !Stock::instance; }},
        {"Waste::instance", {}, [] { return !Waste::instance; }},
        {"MoveObject::instance", {}, [] { return !MoveObject::instance; }},
        {"GameSettings::slideIn (the settings panel opened)",
         [] { engine::GameObject::Find("GameSettings")->GetComponent<GameSettings>()->Toggle(); },
         [] { return !GameSettings::slideIn; }},
        {"CustomeTable::twoPlayerPoints", [] { CustomeTable::twoPlayerPoints = 50; },
         [] { return CustomeTable::twoPlayerPoints == 10; }},
        {"CustomeTable::threePlayerPoints", [] { CustomeTable::threePlayerPoints = 150; },
         [] { return CustomeTable::threePlayerPoints == 10; }},
        {"CustomeTable::fourPlayerPoints", [] { CustomeTable::fourPlayerPoints = 250; },
         [] { return CustomeTable::fourPlayerPoints == 10; }},
        {"CardModel::instance", {}, [] { return !CardModel::instance; }},
        {"CardSpriteHolder::instance", {}, [] { return !CardSpriteHolder::instance; }},
        {"CardSpriteHolder::cardFace", [] { CardSpriteHolder::cardFace = 3; },
         [] { return CardSpriteHolder::cardFace == 0; }},
        {"CardSpriteHolder::cardBack", [] { CardSpriteHolder::cardBack = 2; },
         [] { return CardSpriteHolder::cardBack == 0; }},
        {"CardSpriteHolder::background", [] { CardSpriteHolder::background = 1; },
         [] { return CardSpriteHolder::background == 0; }},
        {"User::instance", {}, [] { return !User::instance; }},
        {"User::OnUserSelctCard", [&] { subscribe(User::OnUserSelctCard); },
         [] { return !User::OnUserSelctCard.HasSubscribers(); }},
        {"User::score",
         [] {
             // One of the three entries is 0 on purpose of the check: it asks for an empty list,
             // so zeroing the values while keeping the entries would not pass.
             User::score = {12, 0, 31};
         },
         [] { return User::score.empty(); }},
        {"Bot::botDp", [] { Bot::botDp = 4; }, [] { return Bot::botDp == 0; }},
        {"Bot::score",
         [] {
             Bot::score = {0, 25};
         },
         [] { return Bot::score.empty(); }},
        {"RandomPlayerManager::instance", {}, [] { return !RandomPlayerManager::instance; }},
        {"RandomPlayerManager::dp (drawn as the table began)",
         {},
         [] { return RandomPlayerManager::dp.empty(); }},
        {"RandomPlayerManager::playerNames (read as the table began)",
         {},
         [] { return RandomPlayerManager::playerNames.empty(); }},
        {"ScoreBoard::instance", {}, [] { return !ScoreBoard::instance; }},
        {"SceneController::instance()", {}, [] { return !SceneController::instance(); }},
        {"SceneController::keepDebugLog", [] { SceneController::keepDebugLog = true; },
         [] { return !SceneController::keepDebugLog; }},
        {"SoundManager::instance()", {}, [] { return !SoundManager::instance(); }},
        {"SoundManager::soundStatus", [] { SoundManager::soundStatus = true; },
         [] { return !SoundManager::soundStatus; }},
        {"AchievementInterface::instance()", {}, [] { return !AchievementInterface::instance(); }},
        {"MenuBehavior::url", [] { MenuBehavior::url = "https://example.test/details?id="; },
         [] { return MenuBehavior::url == "https://play.google.com/store/apps/details?id="; }},
        {"OnlineSettings::current()",
         [] {
             // One changed field is enough, since the check compares the whole object with a
             // default-constructed one.
             OnlineSettings s;
             s.sheet = "moved";
             OnlineSettings::SetCurrent(s);
         },
         [] { return OnlineSettings::current() == OnlineSettings{}; }},
        {"DatabaseHelper::SERVER and the limits",
         [] {
             DatabaseHelper::SERVER = "http://moved.example:3333/brindlev1";
             DatabaseHelper::options.timeout = std::chrono::milliseconds(1);
         },
         [] {
             // Two statics share this entry. Before the reset it is enough that one of them has
             // moved for this to be false; after the reset both must be back.
             return DatabaseHelper::SERVER.empty() &&
                    DatabaseHelper::options.timeout == DatabaseHelper::DefaultOptions().timeout;
         }},
    };

    // Each entry is moved and checked before the next one is touched. Without this check, a static
    // that never left its launch value would pass the second loop even if the reset ignored it.
    for (const Kept& k : kept) {
        // Calling an empty std::function throws, hence the test first.
        if (k.moveAway) k.moveAway();
        EXPECT_FALSE(k.atLaunch()) << k.name << " was not moved off its launch value";
    }
    // Nothing unloads the table between the loops, so this call alone has to leave the instance
    // pointers null.
    ResetGameStatics();
    for (const Kept& k : kept)
        EXPECT_TRUE(k.atLaunch()) << k.name;
}

// A picture whose texture drops its pixels once a renderer holds it serves that renderer only;
// after a reset a later renderer must get it drawn again.
TEST_F(StaticsTest, PicturesThatDropTheirPixelsAreDrawnAgainAfterAReset) {
    // Builds a new board on every call, because a reset leaves no ScoreBoard::instance to read
    // from.
    auto boardPictures = [this] {
        LoadScene([] { scenes::BuildScoreBoard(engine::Canvas::Create("Canvas").transform()); });
        ScoreBoard& board = *ScoreBoard::instance;
        // The ring belongs to a row, so one is made from the template to reach its picture.
        engine::GameObject* row = engine::Instantiate(board.rowTemplate, board.content);
        // The order is fixed because the pictures are later compared position by position.
        return std::vector<SpritePtr>{
            board.userWinnerAnimation->GetComponent<engine::Image>()->sprite,
            row->transform().Find("Ring")->gameObject().GetComponent<engine::Image>()->sprite};
    };
    const struct {
        const char* name;
        // Called three times for each source: at first, again before the reset, and once after it.
        std::function<std::vector<SpritePtr>()> take;
    } sources[] = {
        {"the tables", [] { return scenes::TableSprites(); }},
        {"the backgrounds", [] { return scenes::BackgroundSprites(); }},
        {"the score board's winner and row ring", boardPictures},
    };

    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        std::vector<SpritePtr> first = source.take();
        // With an empty list the loops below would pass without checking a picture.
        ASSERT_FALSE(first.empty());
        for (const SpritePtr& s : first) {
            ASSERT_TRUE(s && s->texture);
            ASSERT_TRUE(s->texture->releaseAfterUpload);
            s->texture->ReleasePixels(); // what a renderer's upload does to it
        }
        // Taken again with the pixels already gone, the pictures must still be the same ones.
        // Otherwise a source that draws anew on every call would satisfy the checks after the
        // reset without the reset doing anything.
        std::vector<SpritePtr> before = source.take();
        ASSERT_EQ(before, first) << "kept until the reset";

        ResetGameStatics();
        std::vector<SpritePtr> after = source.take();
        // Guards the indexing into both lists below.
        ASSERT_EQ(after.size(), first.size());
        for (size_t i = 0; i < after.size(); ++i) {
            // A different picture is not enough by itself; the next check also wants its pixels
            // present, ready for a later renderer.
            EXPECT_NE(after[i], first[i]) << "picture " << i;
            EXPECT_FALSE(after[i]->texture->pixels().empty()) << "picture " << i;
        }
    }
}

} // namespace
