#include "game/autoplay/Autoplay.h"

#include "game/players/bot/BotView.h"

#include <time.h>

#include "engine/platform/ImageCodec.h"

#include <algorithm>
#include <chrono>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/players/bot/Bot.h"
#include "game/players/bot/BotCardGroup.h"
#include "game/players/human/User.h"
#include "game/profile/Constants.h"
#include "game/profile/UserPrefs.h"
#include "game/rules/BestMelds.h"
#include "game/rules/Rules.h"
#include "game/scoring/ScoreBoard.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MathUtil.h"
#include "game/table/Waste.h"
#include "game/ui/QuickPlay.h"
#include "game/ui/SceneController.h"

using engine::GameObject;
using engine::OrderedJson;
using State = Enums::GameState;

namespace {

bool shown(const GameObject* control) {
    return control && control->activeInHierarchy();
}

// A press on a control the player can see and use.
bool press(GameObject* control) {
    if (!shown(control)) return false;
    auto* button = control->GetComponent<engine::Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

bool tap(Card& card) {
    auto* button = card.GetComponent<engine::Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

std::vector<CardValue> valuesOf(const std::vector<engine::Ref<Card>>& cards) {
    std::vector<CardValue> out;
    for (auto& c : cards)
        if (c) out.push_back(c->CV);
    return out;
}

bool sameCards(std::vector<CardValue> a, std::vector<CardValue> b) {
    auto less = [](const CardValue& x, const CardValue& y) { return x.CompareTo(y) < 0; };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CardValue& x, const CardValue& y) { return x.equals(y); });
}

bool holds(const std::vector<CardValue>& cards, const CardValue& card) {
    return std::any_of(cards.begin(), cards.end(), [&](const CardValue& c) { return c.equals(card); });
}

// A card's place among the 52, -1 for no such card.
int indexOf(const CardValue& v) {
    return v.Suit >= 1 && v.Suit <= 4 && v.Rank >= 1 && v.Rank <= 13 ? (v.Suit - 1) * 13 + v.Rank - 1 : -1;
}

// Which of the 52 cards a list holds, for the lookups of every frame of a settlement.
uint64_t maskOf(const std::vector<CardValue>& cards) {
    uint64_t mask = 0;
    for (const CardValue& c : cards)
        if (int i = indexOf(c); i >= 0) mask |= uint64_t(1) << i;
    return mask;
}

// holds(cards, card), with `mask` the list's maskOf.
bool holds(const std::vector<CardValue>& cards, uint64_t mask, const CardValue& card) {
    int i = indexOf(card);
    return i >= 0 ? (mask >> i & 1) != 0 : holds(cards, card);
}

Bot* firstBot() {
    return BoardManager::instance ? BoardManager::instance->BotAt(0) : nullptr;
}

const char* declarationName(State state) {
    switch (state) {
    case State::Knock:
        return "Knock";
    case State::Gin:
        return "Gin";
    case State::BigGin:
        return "BigGin";
    default:
        return "None";
    }
}

OrderedJson names(const std::vector<CardValue>& cards) {
    OrderedJson out = OrderedJson::array();
    for (auto& c : cards)
        out.push_back(c.ToString());
    return out;
}

} // namespace

Autoplay::Autoplay(Options options) : options_(options) {}

void Autoplay::Begin() {
    // The plain player closes each interstitial the frame it shows (closeInterstitial).
    if (auto* house = dynamic_cast<engine::HouseAds*>(&engine::AdsService::instance()))
        house->setCloseSeconds(0);
    if (!options_.reportFile.empty())
        reportFile_ = std::make_unique<ReportFile>(options_.reportFile, "tables", reportHead());
    GameSpeed::chosen = options_.speed;
    QuickPlay::SetupTable(options_.mode);
    lastCoins_ = UserPrefs::Coins();
    engine::SceneManager::LoadScene(SceneController::GAME);
}

namespace {
constexpr uint64_t kWarmUpFrames = 5;
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t); // the game thread alone, not the audio mixer
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
} // namespace

void Autoplay::Run(engine::App& app) {
    auto start = std::chrono::steady_clock::now();
    app_ = &app;
    Begin();
    // In a window a frame is paced to the frame rate; headless it is a step of the clock.
    bool paced = app.options().display == engine::AppOptions::Display::Window;
    // Nothing drawn, nothing to lay out: the plain player presses controls and reads no place
    // on the screen, and every move of the table takes its time whatever the distance.
    bool unseen = !app.renderer().drawsPixels();
    if (unseen) engine::LayoutRebuilder::SetSuspended(true);
    auto frame = [&] {
        if (paced)
            app.Run(1);
        else if (!app.quitting())
            app.Step();
    };
    do {
        if (!options_.frameStats) {
            frame();
            continue;
        }
        double before = cpuSeconds();
        frame();
        // The first frames draw the session's pictures; the rest is what play costs.
        if (frames_ >= kWarmUpFrames)
            maxFrameCpuMs_ = std::max(maxFrameCpuMs_, (cpuSeconds() - before) * 1000);
    } while (AfterFrame() && !app.quitting() && !(options_.stop && options_.stop()));
    if (unseen) engine::LayoutRebuilder::SetSuspended(false);
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Autoplay::AfterFrame() {
    if (done_) return false;
    ++frames_;
    ++roundFrames_;
    BoardManager* board = BoardManager::instance.get();
    if (board && board != board_.get()) newScene(*board);
    check();
    closeInterstitial();
    if (board && User::instance && firstBot()) {
        countTurn();
        if (!dealNoted_ && Dealer::instance &&
            Dealer::instance->dealtCards.size() == size_t(2 * rules::kHandSize + 1))
            noteDeal();
        watchSettlement();
        if (phase_ == Phase::Playing) playHuman();
        if (phase_ == Phase::Settled) nextRound();
    }
    if (!done_ && roundFrames_ > options_.roundFrameLimit) {
        note("stuck: " + where() + " unsettled after " + std::to_string(roundFrames_) + " frames");
        stuck_ = done_ = true;
    }
    return !done_;
}

std::string Autoplay::where() const {
    std::string s = "table " + std::to_string(tablesBegun_) + " round " +
                    std::to_string(tables_.empty() ? 0 : tables_.back().rounds.size() + 1) + " frame " +
                    std::to_string(frames_) + " (seed " + std::to_string(options_.seed) + ", " +
                    rules::ModeName(options_.mode) + ")";
    if (BoardManager* board = BoardManager::instance.get()) {
        s += ": turn " + std::to_string(BoardManager::currentTurn) + ", state " +
             std::to_string(int(board->gameState));
        if (User* u = User::instance.get())
            s += ", human holds " + std::to_string(u->cardsObj.size()) + (u->isPlayed ? ", has played" : "") +
                 (u->canDrawCard ? ", may draw" : "") + (u->canDiscardCard ? ", may discard" : "");
        if (Bot* b = firstBot())
            s += "; bot holds " + std::to_string(b->cardsObj.size()) + (b->canDrawCard ? ", may draw" : "") +
                 (b->canDiscardCard ? ", may discard" : "") + (b->isUpdatedCards ? ", analysed" : "");
        if (Dealer* d = Dealer::instance.get())
            s += "; stock " + std::to_string(d->deck.cardValuesList.size());
        if (Waste* w = Waste::instance.get()) s += ", discard pile " + std::to_string(w->wastePile.size());
    }
    return s;
}

void Autoplay::note(const std::string& line) {
    notes_.push_back(line);
}

// The checks of every frame ---------------------------------------------------------------

void Autoplay::check() {
    std::string fault = options_.checks ? census_.Check() : "";
    int coins = UserPrefs::Coins();
    // The store keeps no balance below 0, so a boot larger than the balance shows as a fall
    // to 0 by less than the boot.
    if (fault.empty() && coins < 0) fault = "the balance is " + std::to_string(coins);
    if (fault.empty() && coins == 0 && lastCoins_ > 0 && lastCoins_ < BoardManager::betCoins)
        fault = "a boot of " + std::to_string(BoardManager::betCoins) + " was taken from a balance of " +
                std::to_string(lastCoins_);
    lastCoins_ = coins;
    if (fault.empty()) return;
    ++violations_;
    if (!faultNoted_) note("invariant: " + where() + ": " + fault);
    faultNoted_ = true;
}

// Watching the round and its settlement ---------------------------------------------------

void Autoplay::newScene(BoardManager& board) {
    board_ = &board;
    phase_ = Phase::Playing;
    roundFrames_ = 0;
    roundTurns_ = 0;
    turnSeen_ = -1;
    thinking_ = -1;
    cycleChoice_ = CycleChoice(options_.seed, uint64_t(rounds_) + 1);
    faultNoted_ = false;
    round_ = {};
    dealNoted_ = false;
    scoresAtStart_ = User::score.size();
    baseUser_.reset();
    baseBot_.reset();
    lastUser_ = lastBot_ = 0;
    if (BoardManager::round == 0) {
        if (!options_.keepTables) tables_.clear(); // written already, when there is a report
        Table t;
        t.coinsBefore = UserPrefs::Coins();
        tables_.push_back(t);
        ++tablesBegun_;
    }
}

// The turns of the round in play, both seats (the turn passes between frames), and the
// stages of breaking a cycle.
void Autoplay::countTurn() {
    if (phase_ != Phase::Playing || BoardManager::currentTurn == turnSeen_) return;
    turnSeen_ = BoardManager::currentTurn;
    ++roundTurns_;
    const int limit = options_.cycleTurnLimit;
    if (roundTurns_ != limit + 1 && roundTurns_ != 2 * limit + 1) return;
    round_.cycleBroken = true;
    arrangement_.answer.reset(); // the throw is chosen anew from here
    note("cycle: " + where() + ": past " + std::to_string(roundTurns_ - 1) +
         " turns, the plain player throws " + (roundTurns_ > 2 * limit ? "any card" : "a loose card") +
         " at random");
}

void Autoplay::noteDeal() {
    Dealer* dealer = Dealer::instance.get();
    dealNoted_ = true;
    round_.dealSeed = BoardManager::dealSeed;
    const int first = MathUtil::getNextPlayerId(dealer->dealerPlyayerId);
    round_.userFirst = first == Dealer::noOfPlayer;
    const std::vector<CardValue>& dealt = dealer->dealtCards;
    const size_t hands = size_t(2 * rules::kHandSize);
    for (size_t i = 0; i < dealt.size() && i < hands; ++i)
        ((i % 2 == 0) == round_.userFirst ? round_.userDealt : round_.botDealt).push_back(dealt[i]);
    if (dealt.size() > hands) round_.upcard = dealt[hands];
    // What the seats hold as the first turn starts is what the report says they were dealt.
    auto same = [](std::vector<CardValue> a, std::vector<CardValue> b) {
        auto order = [](const CardValue& x, const CardValue& y) { return x.CompareTo(y) < 0; };
        std::sort(a.begin(), a.end(), order);
        std::sort(b.begin(), b.end(), order);
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const CardValue& x, const CardValue& y) { return x.equals(y); });
    };
    Waste* waste = Waste::instance.get();
    if (!same(valuesOf(User::instance->cardsObj), round_.userDealt) ||
        !same(valuesOf(firstBot()->cardsObj), round_.botDealt) || !round_.upcard || !waste ||
        waste->wastePile.size() != 1 || !waste->wastePile.back().equals(*round_.upcard))
        note("deal: " + where() + ": the seats do not hold what the dealer dealt");
}

void Autoplay::watchSettlement() {
    ScoreBoard* board = ScoreBoard::instance.get();
    if (!board) return;
    if (phase_ == Phase::Playing && shown(board->scoreBoard)) startSettlement(*board_);
    if (phase_ != Phase::Settling) return;

    // A card changes hands in the frame its flight lands; one lands at a time.
    User& user = *User::instance;
    Bot& bot = *firstBot();
    for (auto* from : {&round_.botHand, &round_.userHand}) {
        const auto& to = from == &round_.botHand ? user.cardsObj : bot.cardsObj;
        uint64_t fromMask = from == &round_.botHand ? botHandMask_ : userHandMask_;
        for (auto& c : to)
            if (c && holds(*from, fromMask, c->CV) && !holds(round_.laidOff, laidOffMask_, c->CV)) {
                round_.laidOff.push_back(c->CV);
                laidOffMask_ = maskOf(round_.laidOff);
            }
    }
    // The round's entries as the settlement writes them: first the base, then with the bonus.
    if (User::score.size() == scoresAtStart_ + 1 && Bot::score.size() == scoresAtStart_ + 1) {
        lastUser_ = User::score.back();
        lastBot_ = Bot::score.back();
        if (!baseUser_) {
            baseUser_ = lastUser_;
            baseBot_ = lastBot_;
            round_.userDeadwood = user.points; // counted again after the lay-offs
            round_.botDeadwood = bot.points;
        }
    }
    if (shown(board->nextRound)) endRound();
}

void Autoplay::startSettlement(BoardManager& board) {
    phase_ = Phase::Settling;
    User& user = *User::instance;
    Bot& bot = *firstBot();
    round_.userDeclared = board.knockPlayerId == user.playerID;
    round_.declaration = board.gameState;
    round_.userHand = valuesOf(user.cardsObj);
    round_.botHand = valuesOf(bot.cardsObj);
    userHandMask_ = maskOf(round_.userHand);
    botHandMask_ = maskOf(round_.botHand);
    laidOffMask_ = maskOf(round_.laidOff);
    for (auto& g : user.groupedCards)
        if (g) round_.userGroups.push_back({valuesOf(g->group), g->meld, {}});
    for (auto& g : bot.groupedCards)
        if (g) round_.botGroups.push_back({valuesOf(g->group), g->meld, g->missingCards});
}

void Autoplay::endRound() {
    phase_ = Phase::Settled;
    if (!baseUser_) note("settlement: " + where() + ": the round wrote no score");
    round_.userScore = lastUser_;
    round_.botScore = lastBot_;
    // Every winning score is above 0 (a knock needs less deadwood, gin and undercut earn 25).
    bool userWon = round_.userScore > 0;
    round_.bonus =
        userWon ? round_.userScore - baseUser_.value_or(0) : round_.botScore - baseBot_.value_or(0);
    round_.undercut = round_.declaration == State::Knock && userWon != round_.userDeclared;
    if (tables_.empty()) { // a table begun before autoplay took over
        tables_.emplace_back();
        ++tablesBegun_;
    }
    Table& table = tables_.back();
    table.rounds.push_back(round_);
    ++rounds_;
    table.userTotal += round_.userScore;
    table.botTotal += round_.botScore;
    if (BoardManager::round != 0) return;
    // The user's total is tested first, as the settlement does.
    table.userWon = table.userTotal >= BoardManager::betPoints;
    if (!*table.userWon && table.botTotal < BoardManager::betPoints)
        note("settlement: " + where() + ": the table ended below its target of " +
             std::to_string(BoardManager::betPoints));
    table.coinsAfter = UserPrefs::Coins();
    ++tablesPlayed_;
    if (reportFile_) reportFile_->Add(tableReport(table));
}

// The full-screen ad covers the board and holds the table still until it is closed, so it is
// closed the frame it shows: the plain player measures the table, not the ad (its Close is
// offered at once, Begin). Only an overlay pauses the clock so: no search on other frames.
bool Autoplay::closeInterstitial() {
    if (!engine::Time::overlayPaused()) return false;
    GameObject* ad = GameObject::Find("Interstitial");
    if (!ad) return false;
    for (auto* b : ad->GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "Close") { // not a promoted app's store button
            b->onClick.Invoke();
            break;
        }
    return true;
}

void Autoplay::nextRound() {
    if (closeInterstitial()) return; // the Next Round control is under it
    if (!shotTaken_ && !options_.scoreBoardShot.empty() && app_) {
        shotTaken_ = true;
        auto frame = app_->Screenshot();
        if (!frame || !engine::ImageCodec::SavePNG(*frame, options_.scoreBoardShot))
            note("could not save the score board picture " + options_.scoreBoardShot);
    }
    if (BoardManager::round == 0) {
        if (tablesPlayed() >= options_.tables) {
            done_ = true;
            return;
        }
        if (UserPrefs::Coins() < BoardManager::betCoins) {
            std::string line = "coins: table " + std::to_string(tablesBegun_ + 1) + " needs a boot of " +
                               std::to_string(BoardManager::betCoins) + " and the balance is " +
                               std::to_string(UserPrefs::Coins());
            UserPrefs::Coins(Constants::INIT_CHIPS);
            lastCoins_ = UserPrefs::Coins();
            // The stake of the old balance may be more than the new one holds, and the table
            // would wait on its warning for ever.
            BoardManager::betCoins = QuickPlay::ChooseBootValue(lastCoins_);
            note(line + "; the first-launch coins are given again, at a boot of " +
                 std::to_string(BoardManager::betCoins));
        }
    }
    if (ScoreBoard::instance && press(ScoreBoard::instance->nextRound)) phase_ = Phase::Leaving;
}

// The human's side ------------------------------------------------------------------------

void Autoplay::playHuman() {
    User& u = *User::instance;
    if (shown(u.doneButton)) {
        // The bot declared: lay the hand out in its best melds for the settlement.
        if (!regroup(bestMelds(valuesOf(u.cardsObj)).melds)) press(u.doneButton);
        return;
    }
    // A player acts once the hand is revealed and grouped.
    if (BoardManager::currentTurn != u.playerID || u.isPlayed || u.groupedCards.empty()) return;
    if (u.canDrawCard) {
        if (thought(2 * roundTurns_)) draw();
        return;
    }
    // Else the drawn card is in flight.
    if (u.canDiscardCard && u.cardsObj.size() == 11 && thought(2 * roundTurns_ + 1)) discard();
}

bool Autoplay::thought(int choice) {
    if (options_.thinkSeconds <= 0) return true;
    if (choice != thinking_) {
        thinking_ = choice;
        thinkingSince_ = engine::Time::time();
    }
    return engine::Time::time() + 1e-6 >= thinkingSince_ + options_.thinkSeconds;
}

void Autoplay::draw() {
    User& u = *User::instance;
    Waste* waste = Waste::instance.get();
    bool pile = waste && !waste->wastePile.empty();
    bool take = pile && shown(u.faceupCardButton) && takesUpcard(valuesOf(u.cardsObj), waste->getCardValue());
    if (shown(u.PassButton)) {
        press(take ? u.faceupCardButton : u.PassButton);
        return;
    }
    if (take && press(u.faceupCardButton)) return;
    if (press(u.newCardButton)) return;
    if (pile) press(u.faceupCardButton); // the stock is not offered
}

void Autoplay::discard() {
    User& u = *User::instance;
    const Arrangement& plan = arrangeAfterDraw(valuesOf(u.cardsObj));
    if (regroup(plan.kept.melds)) return;
    if (press(u.BigGinButton) || press(u.GinButton) || press(u.KnockButton)) return;
    CardValue thrown = plan.thrown.value_or(u.cardsObj.back()->CV);
    if (selectOnly({thrown})) press(u.discardCardButton);
}

// One Group press a frame: the first planned meld that is not a group of its own yet.
bool Autoplay::regroup(const std::vector<std::vector<CardValue>>& melds) {
    User& u = *User::instance;
    for (auto& meld : melds) {
        bool grouped = std::any_of(u.groupedCards.begin(), u.groupedCards.end(),
                                   [&](auto& g) { return g && sameCards(valuesOf(g->group), meld); });
        if (grouped) continue;
        if (selectOnly(meld)) press(u.GroupCardButton);
        return true;
    }
    return false;
}

// Taps cards in and out of the selection until it holds exactly `cards`.
bool Autoplay::selectOnly(const std::vector<CardValue>& cards) {
    User& u = *User::instance;
    for (auto& c : std::vector<engine::Ref<Card>>(u.selectedCards))
        if (c && !holds(cards, c->CV) && !tap(*c)) return false;
    for (auto& c : std::vector<engine::Ref<Card>>(u.cardsObj))
        if (c && holds(cards, c->CV) && !u.isSelected(*c) && !tap(*c)) return false;
    return sameCards(valuesOf(u.selectedCards), cards);
}

namespace {
bool sameSequence(const std::vector<CardValue>& a, const std::vector<CardValue>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CardValue& x, const CardValue& y) { return x.equals(y); });
}

// The memo's answer for this hand, worked out again for another.
template <class Memo, class Work>
const auto& remembered(Memo& memo, const std::vector<CardValue>& hand, Work work) {
    if (!memo.answer || !sameSequence(memo.hand, hand)) {
        memo.hand = hand;
        memo.answer = work();
    }
    return *memo.answer;
}
} // namespace

// TakesUpcard, from the remembered sums: a hand that takes the upcard then holds the very cards
// whose arrangement was worked out here.
bool Autoplay::takesUpcard(const std::vector<CardValue>& hand, const CardValue& upcard) {
    std::vector<CardValue> drawn = hand;
    drawn.push_back(upcard);
    return arrangeAfterDraw(drawn).kept.points < bestMelds(hand).points;
}

const Arrangement& Autoplay::arrangeAfterDraw(const std::vector<CardValue>& hand) {
    return remembered(arrangement_, hand, [&] {
        if (!round_.cycleBroken) return ArrangeAfterDraw(hand);
        std::vector<Arrangement> open =
            roundTurns_ > 2 * options_.cycleTurnLimit ? AnyThrows(hand) : LooseThrows(hand);
        return std::move(open[cycleChoice_.Pick(open.size())]);
    });
}

const Melds& Autoplay::bestMelds(const std::vector<CardValue>& hand) {
    return remembered(melds_, hand, [&] { return BestMelds(hand); });
}

// The report ------------------------------------------------------------------------------

OrderedJson Autoplay::tableReport(const Table& t) const {
    auto groupsReport = [](const std::vector<Group>& list, bool missing) {
        OrderedJson out = OrderedJson::array();
        for (auto& g : list) {
            OrderedJson j;
            j["cards"] = names(g.cards);
            j["meld"] = BotView::MeldName(g.meld);
            if (missing) j["missingCards"] = names(g.missing);
            out.push_back(j);
        }
        return out;
    };
    OrderedJson rounds = OrderedJson::array();
    for (auto& r : t.rounds) {
        OrderedJson j;
        j["declarer"] = r.userDeclared ? "user" : "bot";
        j["declaration"] = declarationName(r.declaration);
        j["userHand"] = names(r.userHand);
        j["userGroups"] = groupsReport(r.userGroups, false);
        j["botHand"] = names(r.botHand);
        j["botGroups"] = groupsReport(r.botGroups, true);
        j["userDeadwood"] = r.userDeadwood;
        j["botDeadwood"] = r.botDeadwood;
        j["laidOff"] = names(r.laidOff);
        j["userScore"] = r.userScore;
        j["botScore"] = r.botScore;
        j["bonus"] = r.bonus;
        j["undercut"] = r.undercut;
        if (r.cycleBroken) j["cycleBroken"] = true;
        j["dealSeed"] = r.dealSeed;
        OrderedJson dealt;
        dealt["first"] = r.userFirst ? "user" : "bot";
        dealt["user"] = names(r.userDealt);
        dealt["bot"] = names(r.botDealt);
        dealt["upcard"] = r.upcard ? OrderedJson(r.upcard->ToString()) : OrderedJson(nullptr);
        j["dealt"] = dealt;
        rounds.push_back(j);
    }
    OrderedJson j;
    j["rounds"] = rounds;
    j["winner"] = t.userWon ? OrderedJson(*t.userWon ? "user" : "bot") : OrderedJson(nullptr);
    j["coinsBefore"] = t.coinsBefore;
    j["coinsAfter"] = t.userWon ? t.coinsAfter : UserPrefs::Coins();
    return j;
}

OrderedJson Autoplay::reportHead() const {
    OrderedJson head;
    head["seed"] = options_.seed;
    head["mode"] = rules::ModeName(options_.mode);
    return head;
}

OrderedJson Autoplay::reportTail() const {
    OrderedJson tail;
    tail["frames"] = frames_;
    tail["invariantViolations"] = violations_;
    tail["wallSeconds"] = wallSeconds_;
    return tail;
}

OrderedJson Autoplay::Report() const {
    OrderedJson tables = OrderedJson::array();
    for (auto& t : tables_)
        tables.push_back(tableReport(t));
    OrderedJson report = reportHead();
    report["tables"] = tables;
    report.update(reportTail());
    return report;
}

bool Autoplay::FinishReport() {
    if (!reportFile_) return false;
    // A table cut short is written as it stands.
    if (!tables_.empty() && !tables_.back().userWon) reportFile_->Add(tableReport(tables_.back()));
    bool written = reportFile_->Finish(reportTail());
    reportFile_.reset();
    return written;
}
