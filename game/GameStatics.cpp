/*
 * Puts the game's class-wide state back by calling the reset function of one owner after another,
 * from the table and cards through the online helpers to shop, theme and wheel pictures. It holds
 * no state of its own and doesn't look at what the owners store: each one knows its own launch
 * values. The calls run straight through, with no condition and no result to check.
 */
#include "game/GameStatics.h"

#include "game/art/WheelArt.h"
#include "game/cards/CardModel.h"
#include "game/cards/CardSpriteHolder.h"
#include "game/data/Assets.h"
#include "game/hints/TableHints.h"
#include "game/localization/LocalizationManager.h"
#include "game/online/AddDataHelper.h"
#include "game/online/DatabaseHelper.h"
#include "game/online/GetDataHelper.h"
#include "game/online/MoreGames.h"
#include "game/online/MoreGamesDataManager.h"
#include "game/online/Notif.h"
#include "game/online/OnlineSettings.h"
#include "game/online/UpdateDataHelper.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserPrefs.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/BuyItemManager.h"
#include "game/rewards/DailyQuest.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/MagicChest.h"
#include "game/rewards/ThemeManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ShopPanel.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/CustomeTable.h"
#include "game/table/Dealer.h"
#include "game/table/GameSettings.h"
#include "game/table/GameSpeed.h"
#include "game/table/MoveObject.h"
#include "game/table/RandomPlayerManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "game/ui/MenuBehavior.h"
#include "game/ui/SceneController.h"
#include "game/ui/SoundManager.h"

// The list is kept by hand. A class that gains statics needs its own reset and a call here, or
// values left by one test are still there when the next one starts.
void ResetGameStatics() {
    BoardManager::ResetStatics();
    Dealer::ResetStatics();
    Stock::ResetStatics();
    TableHints::ResetStatics();
    Waste::ResetStatics();
    MoveObject::ResetStatics();
    GameSettings::ResetStatics();
    GameSpeed::ResetStatics();
    CustomeTable::ResetStatics();
    CardModel::ResetStatics();
    CardSpriteHolder::ResetStatics();
    User::ResetStatics();
    Bot::ResetStatics();
    RandomPlayerManager::ResetStatics();
    ScoreBoard::ResetStatics();
    SceneController::ResetStatics();
    SoundManager::ResetStatics();
    AchievementInterface::ResetStatics();
    MagicChest::ResetStatics();
    DailyQuest::ResetStatics();
    UserPrefs::ResetStatics();
    MenuBehavior::ResetStatics();
    MoreGames::ResetStatics();
    Notif::ResetStatics();
    OnlineSettings::ResetStatics();
    DatabaseHelper::ResetStatics();
    AddDataHelper::ResetStatics();
    UpdateDataHelper::ResetStatics();
    GetDataHelper::ResetStatics();
    MoreGamesDataManager::ResetStatics();
    Assets::ResetStatics();
    LocalizationManager::ResetStatics();
    UserProfileManager::ResetStatics();
    UserDP::ResetStatics();
    ThemeManager::ResetStatics();
    BuyItemManager::ResetStatics();
    // These three are free functions in the scenes namespace with names of their own, so a search
    // for ResetStatics doesn't find them.
    scenes::ResetThemePictures();
    scenes::ResetShopPictures();
    scenes::ResetScoreBoardPictures();
    FortuneWheelManager::ResetStatics();
    WheelArt::ResetStatics();
}
