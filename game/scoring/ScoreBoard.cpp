/*
 * Plays out the end of a round and of a table. ShowScoreBoard fills the rows and starts DoLayOff,
 * which runs the rest in order: lay-offs after a knock, refreshed points, a frozen hand,
 * CalculateScore, EndRound and then the next-round button. The steps share BoardManager's game
 * state and knocking player, the deadwood in the players' points, and the static score lists,
 * which gain an entry per scored round and are cleared when the table ends. CalculateScore must
 * come before EndRound, which totals those lists and writes the history row.
 */
#include "game/scoring/ScoreBoard.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/cards/Draggable.h"
#include "game/localization/LocalizationManager.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotCardGroup.h"
#include "game/players/human/User.h"
#include "game/profile/UserPrefs.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rules/Rules.h"
#include "game/scoring/ScoreWords.h"
#include "game/stats/RoundHistory.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/ui/SoundManager.h"

using engine::Ref;
using State = Enums::GameState;

namespace {
// Scoring is between the user and the bot at index 0; callers must expect null when there is no
// board.
Bot* firstBot() {
    return BoardManager::instance ? BoardManager::instance->BotAt(0) : nullptr;
}
// A missing board or user counts as not declared, so declarer() then answers Bot.
bool userDeclared() {
    return BoardManager::instance && User::instance &&
           BoardManager::instance->knockPlayerId == User::instance->playerID;
}
rules::Side declarer() {
    return userDeclared() ? rules::Side::User : rules::Side::Bot;
}
// Labels are optional: a null one is skipped, which spares each caller the test.
void say(engine::Text* label, std::string words) {
    if (label) label->text = std::move(words);
}
} // namespace

// Hides the parts that later steps reveal: the board in ShowScoreBoard, the button in DoLayOff,
// the winner's animation in EndRound and the badge in ShowBadgeAnimation.
void ScoreBoard::Awake() {
    engine::MakeSingleton(*this, instance);
    for (auto* g : {scoreBoard, nextRound, userWinnerAnimation, badgeAnimation})
        if (g) g->SetActive(false);
}

void ScoreBoard::OnEnable() {
    if (auto* b = nextRound ? nextRound->GetComponent<engine::Button>() : nullptr)
        next_ = b->onClick.Subscribe([] {
            if (BoardManager::instance) BoardManager::instance->OnRestartClick();
        });
}

void ScoreBoard::OnDisable() {
    next_.reset();
}

// Finds the user's row for true and the first other row for false. Without a User every row counts
// as another player's, so true then finds nothing and callers must test for null.
ScoreItem* ScoreBoard::rowOf(bool user) const {
    for (auto& r : playerScores)
        if (r && (User::instance && r->playerId == User::instance->playerID) == user) return r.get();
    return nullptr;
}

void ScoreBoard::ShowScoreBoard() {
    // Clearing this first means recordRound writes nothing until CalculateScore has finished its
    // sums for this round.
    settled_ = false;
    layOffCards_ = layOffPoints_ = 0;
    // Seats are numbered from 1, so the loop includes noOfPlayer itself.
    for (int seat = 1; seat <= Dealer::noOfPlayer; ++seat) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, content);
        auto* item = row ? row->GetComponent<ScoreItem>() : nullptr;
        if (!item) continue;
        item->SetUp(seat);
        // The user's row goes to the top whatever the seat number.
        if (User::instance && seat == User::instance->playerID) row->transform().SetAsFirstSibling();
        playerScores.emplace_back(item);
    }
    if (userDeclared()) {
        UserPrefs::CountGameWon();
        StartCoroutine(ShowWinnerAnimation());
    } else {
        SoundManager::Play(Enums::Sound::GameLoose);
    }
    State declaration = BoardManager::instance ? BoardManager::instance->gameState : State::Knock;
    // The result is not known until the lay-offs are done, so the headline starts with pending
    // words, and the two lines below are emptied of the last round's text.
    say(headline, scoring::Pending(declarer(), declaration));
    say(arithmetic, "");
    say(tableResult, "");
    say(nextCaption, Localize("score_next_round"_key));
    if (scoreBoard) scoreBoard->SetActive(true);
    StartCoroutine(DoLayOff());
}

engine::Routine ScoreBoard::DoLayOff() {
    co_await engine::Seconds(1.5);
    // Lay-offs follow a plain knock alone; gin and big gin go straight to scoring. The cards move
    // to the declarer, so the method is chosen by who declared.
    if (BoardManager::instance && BoardManager::instance->gameState == State::Knock) {
        if (userDeclared())
            co_await LayOffToUser(10);
        else
            co_await LayOffToBot(10);
    }
    // The rows are refreshed after the lay-offs have changed the deadwood and before
    // CalculateScore, whose flying numbers copy their text from the rows.
    for (auto& r : playerScores)
        if (r) r->updatePoints();
    freezeHand();
    co_await CalculateScore();
    co_await engine::Seconds(2);
    EndRound();
    // The button appears last, after EndRound has stored the result and set its caption, so a
    // press cannot start the next round halfway through.
    if (nextRound) nextRound->SetActive(true);
}

// Stops the user pressing, dragging or dropping cards while the hand is being scored. It runs
// after the lay-offs, so it covers the groups as they ended up.
void ScoreBoard::freezeHand() {
    User* user = User::instance.get();
    if (!user) return;
    for (auto& c : user->cardsObj) {
        if (!c) continue;
        if (auto* b = c->GetComponent<engine::Button>()) b->setEnabled(false);
        if (auto* d = c->GetComponent<Draggable>()) d->setEnabled(false);
    }
    for (auto& g : user->groupedCards)
        if (g)
            if (auto* zone = g->GetComponent<DropZone>()) zone->setEnabled(false);
}

namespace {
// One lay-off direction: the defender's loose cards, the declarer's groups, and how a card
// that fits joins a meld; `pause` seconds after each card that fits, then `afterPause`.
template <class Group>
struct LayOffSide {
    // Both lists come from functions because LayOffPasses asks for them again on each pass, after
    // cards have moved.
    std::function<std::vector<Ref<Card>>()> defenderCards;
    std::function<std::vector<Ref<Group>>()> declarerGroups;
    std::function<void(Group&, Card&)> place;
    float pause = 0;
    // Called only when pause is above zero, so a side without a pause may leave it empty. A side
    // that sets a pause must set this too, as calling an empty std::function throws.
    std::function<void()> afterPause;
};

// Passes over the declarer's melds until one lays nothing off: a card refused early may fit
// once a run has grown.
template <class Group>
engine::Routine LayOffPasses(ScoreBoard& board, LayOffSide<Group> side) {
    // With 9 and 8 loose, in that order, and a run of 5-6-7, the first pass refuses the 9 and lays
    // the 8, and the second lays the 9. A third lays nothing and ends the loop.
    for (bool laidAny = true; laidAny;) {
        laidAny = false;
        auto unmelded = side.defenderCards();
        // unmelded is a snapshot for the whole pass, so a card laid on one group would be offered
        // to the next as well; this list keeps it from being placed twice.
        std::vector<Card*> laid;
        for (auto& group : side.declarerGroups()) {
            if (!group || !group->isMeld()) continue;
            for (auto& card : unmelded) {
                if (!card || std::find(laid.begin(), laid.end(), card.get()) != laid.end()) continue;
                // The group is tested again for each card because the loop suspends between cards,
                // and the object may be gone when it resumes.
                if (!group || !group->isRequired(*card)) continue;
                // An exception while a card is moved is logged and the pass goes on with the next
                // card. The failed card is not marked as laid and does not by itself cause another
                // pass.
                try {
                    co_await board.ShowCardAnimation(card, &group->transform());
                    side.place(*group, *card);
                    laid.push_back(card.get());
                    laidAny = true;
                } catch (const std::exception& e) {
                    engine::Debug::Log(std::string("Exception Ocure While LayOffs") + e.what());
                }
                if (side.pause > 0) {
                    co_await engine::Seconds(side.pause);
                    side.afterPause();
                }
            }
        }
    }
}
} // namespace

// Moves the bot's loose cards into the user's melds. n acts only as a switch: any positive value
// allows as many cards as fit, and zero just recalculates the points.
engine::Routine ScoreBoard::LayOffToUser(int n) {
    Bot* bot = firstBot();
    User* user = User::instance.get();
    if (!bot || !user) co_return;
    if (n > 0) {
        LayOffSide<CardGroup> side;
        side.defenderCards = [bot] { return bot->GetUnmeldedCard(); };
        side.declarerGroups = [user] { return user->groupedCards; };
        side.place = [this, bot, user](CardGroup& group, Card& card) {
            // The card joins the user's hand, leaves the bot's and then enters the group; clearing
            // the selection and respacing come after, once the hand has its final cards.
            user->addCard2(card);
            bot->RemoveCard(card);
            group.addCard(card);
            user->removeAllSelectedCards();
            user->adjustSpacing();
            countLayOff(card);
        };
        co_await LayOffPasses(*this, std::move(side));
    }
    // Both hands have changed, so both totals are worked out again; CalculateScore reads them from
    // points.
    bot->CalculatePoints();
    user->CalculatePoints();
}

// The mirror of LayOffToUser, moving the user's loose cards into the bot's melds, with a pause of
// a second after each card that fits.
engine::Routine ScoreBoard::LayOffToBot(int n) {
    Bot* bot = firstBot();
    User* user = User::instance.get();
    if (!bot || !user) co_return;
    if (n > 0) {
        LayOffSide<BotCardGroup> side;
        side.defenderCards = [user] { return user->GetUnmeldedCard(); };
        side.declarerGroups = [bot] { return bot->groupedCards; };
        side.place = [this, bot, user](BotCardGroup& group, Card& card) {
            bot->addCard(card);
            user->removeCard(card);
            group.addCard(card);
            // Runs once the group has grown, before LayOffPasses asks isRequired about the next
            // card.
            group.FindMissingCards();
            countLayOff(card);
        };
        side.pause = 1;
        side.afterPause = [bot] { bot->clearSelectedCards(); };
        co_await LayOffPasses(*this, std::move(side));
    }
    bot->CalculatePoints();
    user->CalculatePoints();
}

// Turns the final deadwood into scores and shows them in two steps, base points first and then the
// full score with its badge. Leaving early keeps settled_ false, so no history row is written for
// a round that was not scored.
engine::Routine ScoreBoard::CalculateScore() {
    Bot* bot = firstBot();
    User* user = User::instance.get();
    if (!bot || !user || !BoardManager::instance) co_return;
    State declaration = BoardManager::instance->gameState;
    rules::RoundScore r = rules::ScoreRound(declarer(), declaration, user->points, bot->points);
    say(headline, scoring::Headline(declarer(), declaration, r));
    say(arithmetic, scoring::Arithmetic(r, user->points, bot->points));
    bool userSide = r.winner == rules::Side::User;
    // From here recordRound may write the round; undercut_ is kept for it because r ends with this
    // coroutine.
    settled_ = true;
    undercut_ = r.undercut;
    // The three quests are separate: gin or big gin declared by the user, a knock the user also
    // won, and an undercut in the user's favour. A knock that is undercut therefore does not count
    // for questKnock.
    if (userDeclared() && declaration != State::Knock) AchievementInterface::Increment("questGin");
    if (userDeclared() && declaration == State::Knock && userSide)
        AchievementInterface::Increment("questKnock");
    if (r.undercut && userSide) AchievementInterface::Increment("questUndercut");
    co_await ShowPointAnimation(userSide ? 1 : 0);
    // The bot's points come first and the user's second. If the user wins with a base of 12 the
    // call is addScores(0, 12), so the loser still gets an entry.
    addScores(userSide ? 0 : r.base, userSide ? r.base : 0);
    if (!userSide && !r.undercut) co_await engine::Seconds(1);
    // A knock won outright has no bonus to show.
    if (r.undercut || declaration != State::Knock) {
        co_await ShowBadgeAnimation(int(r.badge));
        // Replaces the base entered above with the round's full scores, after the badge has been
        // shown.
        updateScores(r.botScore, r.userScore);
    }
    if (r.undercut) {
        if (auto* row = rowOf(false)) row->showAnimation(!userSide);
        if (auto* row = rowOf(true)) row->showAnimation(userSide);
    }
    if (badgeAnimation) badgeAnimation->SetActive(false);
}

// p1 is the bot and p2 the user. Both lists grow together, zeros included, so their last entries
// belong to the same round.
void ScoreBoard::addScores(int p1Score, int p2Score) {
    User::score.push_back(p2Score);
    Bot::score.push_back(p1Score);
    showRoundPoints(p1Score, p2Score);
}

// Overwrites the last entry instead of adding one: a base of 12 that becomes 37 leaves a single
// 37, so the totals do not count the base twice.
void ScoreBoard::updateScores(int p1Score, int p2Score) {
    if (!User::score.empty()) User::score.back() = p2Score;
    if (!Bot::score.empty()) Bot::score.back() = p1Score;
    showRoundPoints(p1Score, p2Score);
}

// Called after the lists have changed, so that updateScore on the rows runs with the new entries
// in place.
void ScoreBoard::showRoundPoints(int botPoints, int userPoints) {
    for (bool user : {false, true})
        if (ScoreItem* row = rowOf(user); row && row->roundText)
            row->roundText->text = scoring::RoundPoints(user ? userPoints : botPoints);
    for (auto& r : playerScores)
        if (r) r->updateScore();
}

// Decides whether the table is over by comparing both totals with betPoints. The user's total is
// tested first, so it wins the table whenever it has reached the mark.
void ScoreBoard::EndRound() {
    // The round's row goes with what its end counts, or with nothing when the table goes on.
    engine::PlayerPrefs::Batch settled("the round's result");
    int userTotal = User::instance ? User::instance->GetTotalScore() : 0;
    int botTotal = 0;
    for (int s : Bot::score)
        botTotal += s;
    if (userTotal >= BoardManager::betPoints) {
        int before;
        {
            // The table's prize and what it counts, saved together.
            engine::PlayerPrefs::Batch payout("the payout");
            updateAchivement();
            UserPrefs::CountGameWon();
            // The balance is read before the coins are added; the gain shown and the counting
            // animation both start from it.
            before = UserPrefs::Coins();
            if (userCoins) userCoins->text = std::to_string(before);
            if (userWinnerAnimation) userWinnerAnimation->SetActive(true);
            // The prize is twice the stake, so a stake of 50 pays 100. The cast comes before the
            // doubling, which keeps a large stake from overflowing int.
            UserPrefs::AddCoins(2 * int64_t(BoardManager::betCoins));
        }
        // What the balance really gained: the payout stops at the largest balance kept.
        say(tableResult, scoring::TableWon(int64_t(UserPrefs::Coins()) - before));
        StartCoroutine(UpdateCoinsAmount(before, UserPrefs::Coins()));
    } else if (botTotal < BoardManager::betPoints) {
        engine::Debug::Log("Lets Play Next Round");
        say(nextCaption, Localize("score_next_round"_key));
        // Neither side has reached the mark: the round is recorded and the early return leaves the
        // scores and round number standing for the next one.
        recordRound(false, false);
        return;
    } else {
        say(tableResult, scoring::TableLost(BoardManager::betCoins));
    }
    // Must come before the lists are cleared and the round number is reset, since the record reads
    // both; it also comes after the payout, so its balance includes the prize.
    recordRound(true, userTotal >= BoardManager::betPoints);
    // The next table keeps this one's stake and collects it when it deals.
    say(nextCaption, scoring::NewTable(BoardManager::betCoins));
    User::score.clear();
    Bot::score.clear();
    BoardManager::round = 0;
}

// Both lay-off directions report here as each card is placed; ShowScoreBoard zeroes the counts for
// the next round.
void ScoreBoard::countLayOff(const Card& card) {
    layOffCards_ += 1;
    layOffPoints_ += card.CV.GetPoints();
}

void ScoreBoard::recordRound(bool tableEnded, bool userWonTable) {
    Bot* bot = firstBot();
    if (!settled_ || !bot || !User::instance || !BoardManager::instance || User::score.empty() ||
        Bot::score.empty())
        return;
    // Taken back at once, so a second call for the same round adds no second row.
    settled_ = false;
    RoundRecord r;
    r.time =
        std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
    r.mode = BoardManager::mode;
    r.round = std::max(BoardManager::round, 1);
    // The table is looked up from the round number just stored, so r.round has to be set first.
    r.table = RoundHistory::TableFor(r.round);
    r.userDeclared = userDeclared();
    switch (BoardManager::instance->gameState) {
    case State::Gin:
        r.declaration = "Gin";
        break;
    case State::BigGin:
        r.declaration = "BigGin";
        break;
    default:
        // Undercut is a knock that the defender won, so it is told apart by the flag and not by
        // the game state.
        r.declaration = undercut_ ? "Undercut" : "Knock";
    }
    r.userDeadwood = User::instance->points;
    r.botDeadwood = bot->points;
    r.layOffCards = layOffCards_;
    r.layOffPoints = layOffPoints_;
    r.userScore = User::score.back();
    r.botScore = Bot::score.back();
    r.seed = BoardManager::dealSeed;
    r.tableEnded = tableEnded;
    // A win can be recorded only together with the table's end.
    r.userWonTable = tableEnded && userWonTable;
    r.balance = UserPrefs::Coins();
    RoundHistory::Append(r);
}

// Every table won moves each of these counters by one, whatever number its name carries; no
// threshold is tested here.
void ScoreBoard::updateAchivement() {
    for (const char* id : {"won10", "won50", "won100", "won150", "won200", "won250", "won500", "won1000"})
        AchievementInterface::Increment(id);
    AchievementInterface::Increment("questTableWon");
}

// Started without being awaited, so the sound plays while DoLayOff goes on.
engine::Routine ScoreBoard::ShowWinnerAnimation() {
    SoundManager::Play(Enums::Sound::GameWin);
    co_await engine::Seconds(2);
}

engine::Routine ScoreBoard::ShowBadgeAnimation(int i) {
    co_await engine::Seconds(0.5);
    // An index outside 0 to 2 leaves the current sprite in place; the badge is still shown for its
    // two seconds.
    if (badgeImage && i >= 0 && i < 3) badgeImage->sprite = badgeSprites[i];
    if (badgeAnimation) badgeAnimation->SetActive(true);
    co_await engine::Seconds(2);
    if (badgeAnimation) badgeAnimation->SetActive(false);
}

// With a card, target or MoveObject missing it returns at once, and LayOffPasses then places the
// card without a flight.
engine::Routine ScoreBoard::ShowCardAnimation(Ref<Card> card, Ref<engine::Transform> end) {
    if (!card || !end || !MoveObject::instance) co_return;
    co_await MoveObject::instance->FlyTo(&card->transform(), end, 0.4f);
}

// Both deadwood counts fly into the winner's round points, and land before the total counts
// up: a number still in flight would sit over the total for the count's first frames.
engine::Routine ScoreBoard::ShowPointAnimation(int win) {
    // win is 1 for the user and any other value for the bot. If the winner has no row or round
    // text nothing flies, but the wait at the end still runs.
    ScoreItem* target = rowOf(win == 1);
    ScoreItem* rows[2] = {rowOf(false), rowOf(true)};
    if (target && target->roundText)
        for (ScoreItem* row : rows) {
            if (!row || !row->pointsText) continue;
            engine::GameObject& points = row->pointsText->gameObject();
            engine::Transform* parent = points.transform().parent();
            engine::GameObject* copy = engine::Instantiate(
                engine::Template("Points",
                                 [&](engine::GameObject& g) {
                                     g.rectTransform().setSizeDelta(points.rectTransform().sizeDelta());
                                     auto& t = g.AddComponent<engine::Text>();
                                     t.text = row->pointsText->text;
                                     t.fontSize = row->pointsText->fontSize;
                                     t.bold = true;
                                     t.color = row->pointsText->color;
                                     t.alignment = row->pointsText->alignment;
                                 }),
                parent);
            // The copy starts exactly over the original number, which stays in its row.
            copy->transform().setPosition(points.transform().position());
            // Each flight runs as its own coroutine, so both numbers travel together and the
            // single wait below covers them.
            StartCoroutine(ShowPointAnimation(copy, &target->roundText->transform()));
        }
    co_await engine::Seconds(kPointsLanding);
}

engine::Routine ScoreBoard::ShowPointAnimation(Ref<engine::GameObject> g, Ref<engine::Transform> end) {
    if (!g || !end || !MoveObject::instance) co_return;
    co_await MoveObject::instance->FlyTo(&g->transform(), end, kPointsFlight);
    // The object may have been destroyed during the flight, so the reference is tested again
    // before use.
    if (g) engine::Destroy(g.get());
}

// Counts the shown balance from pcois to tcoins over half a second, after a wait of 1.5 seconds.
engine::Routine ScoreBoard::UpdateCoinsAmount(int pcois, int tcoins) {
    co_await engine::Seconds(1.5);
    // 2 * t runs from 0 towards 1: going from 100 to 300, t = 0.25 shows 200.
    for (float t = 0; t < 0.5f; t += engine::Time::deltaTime()) {
        if (userCoins)
            userCoins->text = std::to_string(pcois + int(std::floor(float(tcoins - pcois) * 2 * t)));
        co_await engine::NextFrame();
    }
    // The loop stops short of the full amount and float arithmetic may round large sums, so the
    // exact balance is written at the end.
    if (userCoins) userCoins->text = std::to_string(tcoins);
}

void ScoreBoard::ResetStatics() {
    instance = nullptr;
}
