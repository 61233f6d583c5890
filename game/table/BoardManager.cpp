/*
 * Runs the rounds of a table, from the labels to the closing of the score. SetupComplete asks the
 * Dealer to deal; the Dealer's event starts the StartGame coroutine, which hands out turns until
 * the game state is no longer Running, then plays the showdown and closes the round. The settings
 * and the turn are statics, so they survive the scene reload between rounds, while the flags of a
 * round belong to the object and start anew with it.
 */
#include "game/table/BoardManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/Bot.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rules/Rules.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/Dealer.h"
#include "game/table/MathUtil.h"
#include "game/ui/SoundManager.h"

using engine::AdsService;
using Mode = Enums::GameMode;
using State = Enums::GameState;

void BoardManager::Awake() {
    // A copy that does not become the instance stops here and leaves the labels alone.
    if (!engine::MakeSingleton(*this, instance)) return;
    if (betPointsText) betPointsText->text = Localize("table_to_finish"_key, {std::to_string(betPoints)});
    std::string knockLabel, modeLabel;
    switch (mode) {
    case Mode::Classic:
        knockLabel = Localize("table_to_knock"_key, {std::to_string(knockPoint)});
        modeLabel = Localize("table_mode_classic"_key);
        break;
    case Mode::Straight:
        knockLabel = Localize("table_make_gin"_key);
        modeLabel = Localize("table_mode_straight"_key);
        break;
    case Mode::Oklahoma:
        knockLabel = Localize("table_to_knock"_key, {"- "}); // the upcard decides
        modeLabel = Localize("table_mode_oklahoma"_key);
        break;
    }
    // For Oklahoma this holds only until the Dealer turns the upcard, whose points replace it.
    knockPoint = rules::KnockLimit(mode);
    // The reports name the mode by rules::ModeName; the table shows the player's word for it.
    if (gameModeText) gameModeText->text = modeLabel;
    if (knockPointsText) knockPointsText->text = knockLabel;
    if (betCoinsText) betCoinsText->text = "0";
    if (userCoinsText) userCoinsText->text = GetStringFromCoin(UserPrefs::Coins());
    if (rateUsPopup) rateUsPopup->SetActive(false);
    if (warningPopup) warningPopup->SetActive(false);
}

void BoardManager::OnEnable() {
    // The event is a static of Dealer and can outlive this object, so the subscription is held in
    // a member and dropped on disable; otherwise a later deal would call into a board that is
    // gone.
    dealt_ = Dealer::OnCardDealt.Subscribe([this] { OnCardDealt(); });
}
void BoardManager::OnDisable() {
    dealt_.reset();
}

void BoardManager::Start() {
    AdsService& ads = AdsService::instance();
    if (!ads.IsBannerShown() && AdsService::Adsenabled) ads.ShowBanner(engine::BannerPosition::TopRight);
}

void BoardManager::OnDestroy() {
    // Only the registered board hides the banner, so the end of another copy does not take it from
    // the live table.
    if (instance == this) AdsService::instance().HideBanner();
}

engine::GameObject* BoardManager::Seat(int playerId) const {
    // Player ids start at 1 and the vector at 0: id 1 is Players[0]. Id 0, "not chosen yet", gives
    // null like any id out of range.
    if (playerId < 1 || playerId > int(Players.size())) return nullptr;
    return Players[size_t(playerId - 1)].get();
}

Bot* BoardManager::BotAt(int index) const {
    engine::GameObject* seat = Seat(index + 1);
    return seat ? seat->GetComponent<Bot>() : nullptr;
}

User* BoardManager::UserSeat() const {
    engine::GameObject* seat = Seat(int(Players.size()));
    return seat ? seat->GetComponent<User>() : nullptr;
}

void BoardManager::OnCardDealt() {
    StartCoroutine(StartGame());
}

engine::Routine BoardManager::StartGame() {
    // Counted as play begins, not as the cards are dealt: the Dealer still sees 0 during the first
    // deal and collects the boot then.
    round += 1;
    gameState = State::Running;
    int turnCount = 0;
    firstTurn = true;
    hasBotPassed = hasUserPassed = false;

    // The state is tested between turns, so a declaration made inside a TurnHandler lets the rest
    // of this pass run first, the change of turn included.
    while (gameState == State::Running) {
        turnCount += 1;
        if (User::instance && currentTurn == User::instance->playerID)
            co_await User::instance->TurnHandler();
        else if (Bot* bot = BotAt(currentTurn - 1))
            co_await bot->TurnHandler();
        ChangeTurn();
        // An empty stock is refilled from the waste pile after a turn.
        if (Dealer::instance && !Dealer::instance->deck.hasCardValues())
            Dealer::instance->restoreStockCards();
        // The opening flags hold through the first three turns and are cleared as the third ends,
        // so the fourth turn is the first to find them false.
        if (turnCount >= 3) firstTurn = hasBotPassed = hasUserPassed = false;
    }

    SoundManager::Play(Enums::Sound::GameDeclare);
    // When the human declared, the first bot answers after a second; in the other case the human
    // is told that the bot knocked.
    if (User::instance && knockPlayerId == User::instance->playerID) {
        co_await engine::RealSeconds(1);
        if (Bot* bot = BotAt(0)) bot->DeclaredGame();
    } else if (User::instance) {
        User::instance->BotHasKnocked();
    }
    // Both branches meet here and wait for the human's side to finish. A User that has gone away
    // also ends the wait, or the coroutine would never get past this line.
    co_await engine::Until([] { return !User::instance || User::instance->knocked; });
    co_await engine::RealSeconds(1);
    CloseRound();
    // A second step, after the one in the loop. The next deal takes the id left here as its
    // dealer.
    ChangeTurn();
}

void BoardManager::CloseRound() {
    // Declared first so that it lives until the function returns and takes in the counters and the
    // rate-us value written below.
    engine::PlayerPrefs::Batch counters("the round's counters");
    if (ScoreBoard::instance) ScoreBoard::instance->ShowScoreBoard();

    AdsService& ads = AdsService::instance();
    ads.HideBanner();
    if (ads.IsInterstitialReady() && AdsService::Adsenabled) ads.ShowInterstitial();
    AchievementInterface::Increment("welcome");
    AchievementInterface::Increment("questRound");
    if (mode == Enums::GameMode::Oklahoma) AchievementInterface::Increment("questOklahoma");
    if (mode == Enums::GameMode::Straight) AchievementInterface::Increment("questStraight");
    // The game is counted before the rule runs, because the rule reads the number of games played.
    UserPrefs::CountGamePlayed();
    applyRateUsRule();
}

// With rateUs 0 the popup comes at games 7, 14, 21 and so on. With rateUs 1 it waits for game 100,
// which also sets the value back to 0, so game 105 asks again if nothing has changed it by then.
// Offline nothing is shown and the value stays.
BoardManager::RateUsChoice BoardManager::RateUsRule(int gamesPlayed, int rateUs, bool online) {
    if (!online) return {false, rateUs};
    if (gamesPlayed % 7 == 0 && rateUs == 0) return {true, 0};
    // A player who rated once is asked again at the next hundredth game.
    if (gamesPlayed % 100 == 0 && rateUs == 1) return {true, 0};
    return {false, rateUs};
}

void BoardManager::applyRateUsRule() {
    auto choice = RateUsRule(UserPrefs::GamesPlayed(), UserPrefs::RateUs(),
                             AdsService::instance().isInternetAvailable());
    if (choice.show && rateUsPopup) rateUsPopup->SetActive(true);
    if (choice.rateUs != UserPrefs::RateUs()) UserPrefs::RateUs(choice.rateUs);
}

void BoardManager::ChangeTurn() {
    // With no turn chosen yet, play starts at seat 1.
    currentTurn = currentTurn == 0 ? 1 : MathUtil::getNextPlayerId(currentTurn);
}

void BoardManager::SetupComplete() {
    if (Dealer::instance) Dealer::instance->DistributeToAll();
}

void BoardManager::OnRestartClick() {
    // The balance is checked only while no round has started; a reload between rounds goes ahead
    // whatever the balance is.
    if (round == 0 && UserPrefs::Coins() < betCoins) {
        if (warningPopup) warningPopup->SetActive(true);
        return;
    }
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

// Amounts up to 1000, negative ones too, are written out in full. Above that the unit follows the
// size: 1500 gives "$ 1.5 K", 250000 gives "$ 2.5 L" and 20000000 gives "$ 2 Cr".
std::string BoardManager::GetStringFromCoin(int64_t pcoins) {
    if (pcoins <= 1000) return "$ " + std::to_string(pcoins);
    float divisor;
    const char* unit;
    if (pcoins < 100000)
        divisor = 1000, unit = " K";
    else if (pcoins < 10000000)
        divisor = 100000, unit = " L";
    else
        divisor = 10000000, unit = " Cr";
    float q = float(pcoins) / divisor;
    // Two decimals, ties to even, written without trailing zeros.
    double rounded = std::nearbyint(double(q) * 100.0) / 100.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    // The loop stops at the decimal point at the latest, so zeros of the whole part stay: "20.00"
    // shrinks to "20." and then to "20".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return "$ " + s + unit;
}

// These values repeat the initialisers in the header and have to change together with them.
void BoardManager::ResetStatics() {
    instance = nullptr;
    round = 0;
    currentTurn = 0;
    betPoints = 100;
    betCoins = 0;
    knockPoint = rules::kClassicKnockLimit;
    mode = Enums::GameMode::Classic;
    dealSeed.clear();
}
